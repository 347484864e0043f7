// Written by tools/tune_weights --seed 1 --games 40000 --exact 14 --ridge 100;
// see docs/engine.md. Hundredths of a disc per unit of each feature:
// mobility, potential mobility, corners, corner neighbours, edges, stable,
// discs, parity; one row per phase, the fewest discs first.
#include "engine/Evaluation.h"

namespace morvane::engine {

const WeightTable Weights = {{
    {{-11, 84, 0, -135, -162, 0, 121, -48}},
    {{12, 40, 1077, -872, 145, 222, 28, -61}},
    {{27, 1, 1276, -841, 16, 147, -21, -46}},
    {{40, -13, 1094, -786, -55, 283, -37, -75}},
    {{43, -2, 1088, -703, -37, 232, -33, -49}},
    {{48, 6, 1040, -600, -22, 182, -31, -75}},
    {{60, 10, 869, -504, -16, 158, -29, -32}},
    {{87, 4, 659, -427, -21, 152, -28, -59}},
    {{140, -9, 459, -361, -35, 145, -23, -38}},
    {{242, -40, 281, -318, -43, 131, -12, -77}},
    {{404, -91, 140, -217, -42, 105, 11, -39}},
    {{463, -125, 44, -84, -22, 90, 19, 52}},
}};

}  // namespace morvane::engine
