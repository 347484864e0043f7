// Written by tools/tune_weights --seed 1 --games 40000 --rounds 2 --exact 14 --ridge 100;
// see docs/engine.md. Hundredths of a disc per unit of each feature:
// mobility, potential mobility, corners, corner neighbours, edges, stable,
// discs, parity; one row per phase, the fewest discs first.
#include "engine/Evaluation.h"

namespace morvane::engine {

const WeightTable Weights = {{
    {{16, 78, 0, -605, -31, 0, 71, -236}},
    {{82, 68, 673, -1106, -195, 166, -52, -200}},
    {{111, 70, 931, -808, 10, 169, -77, 19}},
    {{137, 55, 692, -709, -23, 272, -66, -72}},
    {{143, 56, 598, -600, -16, 263, -52, -7}},
    {{149, 56, 676, -475, -7, 182, -44, -109}},
    {{170, 37, 665, -382, -14, 156, -41, -12}},
    {{224, -4, 589, -349, -8, 128, -36, -107}},
    {{329, -94, 499, -341, -41, 119, -25, -5}},
    {{426, -183, 395, -287, -93, 124, -10, -84}},
    {{467, -167, 212, -188, -84, 117, 7, -54}},
    {{504, -141, 62, -98, -38, 99, 15, 41}},
}};

}  // namespace morvane::engine
