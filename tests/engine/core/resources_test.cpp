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

// What only the cache holds goes, as the home's pictures do while a level runs, and is made again when next asked for;
// what someone shows stays, and so does what was added whole, which has nothing to make it again.
TEST(Resources, WhatOnlyTheCacheHoldsIsLetGoOfAndMadeAgainWhenAskedFor) {
    int painted = 0;
    const auto paint = [&painted] { return std::make_shared<std::string>("coins " + std::to_string(++painted)); };
    Resources::define<std::string>("Rewards/Coins", paint);
    Resources::add<std::string>("Rewards/Added", std::make_shared<std::string>("added"));
    const auto wheel = [] { return std::make_shared<std::string>("wheel"); };
    const std::shared_ptr<std::string> shown = Resources::cached<std::string>("Hud/Wheel", wheel);
    EXPECT_EQ(*Resources::load<std::string>("Rewards/Coins"), "coins 1");
    EXPECT_EQ(*Resources::load<std::string>("Rewards/Added"), "added");

    EXPECT_EQ(Resources::letGoOfUnheld<std::string>(), 1u) << "the coins alone";
    EXPECT_EQ(Resources::letGoOfUnheld<std::string>(), 0u) << "nothing is let go of twice";
    EXPECT_EQ(Resources::cached<std::string>("Hud/Wheel", wheel), shown);
    EXPECT_EQ(*Resources::load<std::string>("Rewards/Coins"), "coins 2") << "painted again";
    EXPECT_EQ(*Resources::load<std::string>("Rewards/Added"), "added");
    for (const char* name : {"Rewards/Coins", "Rewards/Added", "Hud/Wheel"}) Resources::remove<std::string>(name);
}

} // namespace
} // namespace kb
