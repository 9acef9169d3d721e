#include "engine/core/resources.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

// A resource let go of lives on with whoever holds it, and the next ask makes a fresh one.
TEST(Resources, OneLetGoOfIsMadeAgainWhenNextAskedFor) {
    int made = 0;
    Resources::define<int>("Picture", [&made] { return std::make_shared<int>(++made); });
    const std::shared_ptr<int> shown = Resources::load<int>("Picture");
    EXPECT_EQ(Resources::load<int>("picture"), shown) << "made once while kept";
    Resources::unload<int>("PICTURE");
    EXPECT_EQ(*shown, 1);
    EXPECT_EQ(*Resources::load<int>("Picture"), 2);
    Resources::unload<int>("Nothing by that name");
    Resources::remove<int>("Picture");
}

} // namespace
} // namespace kb
