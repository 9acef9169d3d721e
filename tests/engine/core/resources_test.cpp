#include "engine/core/resources.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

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

// A cached factory is its caller's, and may use the caller's locals: after a let-go the next caller's makes it again,
// never one kept from a call that has returned.
TEST(Resources, ACachedFactoryRunsOnlyInsideItsCallAndIsNotKept) {
    std::vector<std::string> ran;
    const auto ask = [&ran](std::string caller) {
        return *Resources::cached<std::string>("Herd", [&ran, caller] {
            ran.push_back(caller);
            return std::make_shared<std::string>(caller);
        });
    };
    EXPECT_EQ(ask("first visit"), "first visit");
    EXPECT_EQ(ask("same visit"), "first visit") << "kept while made";
    Resources::unload<std::string>("Herd");
    EXPECT_EQ(ask("second visit"), "second visit");
    EXPECT_EQ(ran, (std::vector<std::string>{"first visit", "second visit"}));
    Resources::unload<std::string>("Herd");
    EXPECT_EQ(Resources::find<std::string>("Herd"), nullptr) << "nothing is left to make it again";
    Resources::remove<std::string>("Herd");
}

} // namespace
} // namespace kb
