// The weights are the bytes of engine/EvalWeights.bin (an EvalWeights in
// the machine's byte order), written by
//   tools/tune_weights --seed 1 --games 80000 --rounds 2 --exact 14 --threads 6
//       --ridge 30 --steps 80 --out engine/EvalWeights.bin
// (see docs/engine.md). The test EvalWeights.FileIsTheCommittedOne compares
// the bytes with kEvalWeightsChecksum, its FNV-1a hash; a new file changes
// this source, so no build keeps an object of the old one.
#include "engine/EvalWeights.h"

#include "engine/Evaluation.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

asm(".section .rodata\n"
    ".balign 64\n"
    ".globl morvane_eval_weights_begin\n"
    ".hidden morvane_eval_weights_begin\n"
    "morvane_eval_weights_begin:\n"
    ".incbin \"" MORVANE_EVAL_WEIGHTS "\"\n"
    "morvane_eval_weights_end:\n"
    ".previous\n");

extern "C" const unsigned char morvane_eval_weights_end[];

namespace morvane::engine {

std::span<const unsigned char> EvalWeightsBytes() {
  return {morvane_eval_weights_begin,
          static_cast<std::size_t>(morvane_eval_weights_end - morvane_eval_weights_begin)};
}

}  // namespace morvane::engine
