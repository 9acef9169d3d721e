#include "kits/animals/wild_random.hpp"

namespace kb {

Random& wildRandom() {
    static Random random(0x5AFA21);
    return random;
}

} // namespace kb
