#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Points a revive panel's repair buttons at the revive that suits the running level. Any may be left out.
class SpecialEventReviveScreenManager : public Component {
public:
    /// For a video; the first two are hidden from an owner of the all-access pass...
    Ref<ui::Button> fixNowLeft;
    Ref<ui::Button> fixNowLhs;
    Ref<ui::Button> fixNowRhs;
    /// ...who sees these.
    Ref<ui::Button> fixNowLeftWithoutAds;
    Ref<ui::Button> fixNowLhsWithoutAds;

    void AssignTheData();

private:
    void onEnable() override { AssignTheData(); }
};

/// Shows its two figures in turn, from one wreck to the next.
class RevivePanelNpcAlternator : public Component {
public:
    std::vector<Ref<Object>> npcs;

private:
    void onEnable() override;
};

/// A rating button, which hides itself once it has no purpose.
class RateUsButton : public Component {
    void onStart() override;
};

/// A button of the older store. The first kind makes way for the rating button.
class PurchaseButtons : public Component {
public:
    int myType = 0;

private:
    void onEnable() override;
};

} // namespace kb
