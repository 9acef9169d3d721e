// The brightness at the outer corners of a row of squares, `L::kLanes` corners at once in the vectors that `L` gives:
// one loop for each of the filter's vector forms. Included once for each form, within that form's processor target,
// so that each is built in its own instructions.

/// Of texels 0 to 2 `L::kLanes` - 1 from `row`, the halfway blends of the pairs from texels 0, 2, 4 and on, in the
/// order that `L::evens` gives: each pair's first texel blended with its second.
template <class L> inline auto halvesIn(const Pixel* row) {
    const auto first = L::load(row), second = L::load(row + L::kLanes);
    return L::average(L::evens(first, second), L::odds(first, second));
}

/// Corners 1 to `corners` - 1 as far as whole vectors reach, each a pair of texels of both rows (2i - 1 and 2i),
/// each pair blended by the rounded average of its bytes, which is the driver's halfway blend, then the two rows'
/// blends blended and weighed; the first corner and those past the last whole vector one at a time, clamped.
template <class L> inline void cornersIn(const Pixel* low, const Pixel* high, int width, int* into, int corners) {
    int i = 0;
    if (corners > 0) cornerAt(low, high, width, into, i++);
    const auto weights = L::weights();
    const auto zero = L::zero();
    for (; i + L::kLanes - 1 < corners && 2 * i + 2 * L::kLanes - 1 < width; i += L::kLanes) {
        const auto mean = L::average(halvesIn<L>(low + 2 * i - 1), halvesIn<L>(high + 2 * i - 1));
        const auto front = L::weigh(L::lowerBytes(mean, zero), weights);
        const auto back = L::weigh(L::upperBytes(mean, zero), weights);
        // Each corner's weighed sum in two halves, its red and green and its blue, added.
        L::storeInOrder(into + i, L::add(L::evens(front, back), L::odds(front, back)));
    }
    for (; i < corners; ++i) cornerAt(low, high, width, into, i);
}
