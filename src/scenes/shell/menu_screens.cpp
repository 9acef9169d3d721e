/*
 * Supplies the pieces that several menu screens are put together from: backdrops, a pager of
 * snapping pages, a star counter, chapter colours and the event intro. Both backdrops go through
 * one helper and differ only in their picture, which is either a loaded texture or a render
 * texture that the level's camera fills. The pager hands its buttons and dots to a ScrollSnapRect,
 * and the event intro comes from a shared registry that events fill.
 */
#include "scenes/shell/menu_screens.hpp"

#include "engine/core/application.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"
#include "scenes/level/city/town_pictures.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

ui::Node arrow(std::string name, Icon icon, Vec2 edge, Key key) {
    return ui::iconButton(std::move(name), icon, theme::kPaper)
        .radius(ui::kRound)
        .size(58, 64)
        .at(edge, {12, 0})
        .keys({key});
}

/// One picture of the scene and its haze, over whatever lies behind.
ui::Node hazedBackdrop(ui::Sprite picture, float dimming) {
    // The haze runs between two strengths taken from one dimming value: 0.5 gives the blue an
    // alpha of 0.35 and the ink one of 0.6.
    constexpr Color kHaze = Color::hex(0x1B4A9C);
    return ui::picture(std::move(picture))
        .named("Backdrop")
        .fill()
        .blocking()
        .with<ui::HidesWorld>()
        .with<ui::Snapshot>([](ui::Snapshot& still) { still.largest = 2048; })
        .add({ui::box(kHaze).gradient(kHaze.withAlpha(dimming * 0.7f), theme::kInk.withAlpha(dimming * 1.2f))});
}

} // namespace

ui::Node menuBackdrop(float dimming) { return hazedBackdrop(namedPicture(kMenuBackdrop), dimming); }

ui::Node levelBackdrop(float dimming) {
    // The level's own camera draws it once, into the picture; the world then waits behind the screen.
    auto picture = std::make_shared<RenderTexture>(Screen::width(), Screen::height());
    // Painting waits until the texture is first used, so the picture shows the level at that
    // moment and not when the node was built. With no main camera the callback returns without
    // drawing.
    picture->paintOnFirstUse = [](RenderTexture& self) {
        Camera* camera = Camera::main();
        if (!camera) return;
        // The pointer given to the camera refers to the texture without owning it, so lending it
        // out does not affect its lifetime. The camera's previous target is kept aside and must go
        // back after the render, or the level would go on drawing into this picture.
        RenderTexturePtr own = std::exchange(camera->targetTexture, RenderTexturePtr(RenderTexturePtr(), &self));
        camera->render();
        camera->targetTexture = std::move(own);
    };
    return hazedBackdrop(TexturePtr(std::move(picture)), dimming);
}

ui::Node pager(const ui::Nodes& pages, float arrowsApart) {
    constexpr ui::Insets kBetweenBars{0, 92, 0, 76};
    const ui::Node content = ui::group("Content", pages);
    const ui::Node view = ui::group("Pages", {content}).fill(kBetweenBars).with<ScrollSnapRect>();
    // Only sideways scrolling is on. Inertia is off, which leaves the movement after a drag to the
    // ScrollSnapRect on the same object.
    view.clipped().with<ui::ScrollView>([&](ui::ScrollView& scroll) {
        scroll.content = content.get<ui::Element>();
        scroll.horizontal = true;
        scroll.vertical = scroll.inertia = false;
        scroll.color = kClear;
    });

    auto& snap = view.get<ScrollSnapRect>();
    snap.selectedPage = {theme::kYellow, {40, 14}};
    snap.unselectedPage = {kWhite.withAlpha(0.55f), {14, 14}};
    const ui::Node dots = ui::row().named("PageDots").spacing(10).at(ui::Anchor::Bottom, {0, 40});
    // One dot for each page, in page order: three pages give three dots. They become the snap
    // component's pageSelectionIcons below.
    for (std::size_t page = 0; page < pages.size(); ++page) dots.add({ui::box(kWhite, ui::kRound).size(14)});
    ui::Node arrows = ui::group(
        "PageArrows", {
                          arrow("PreviousPage", Icon::ChevronLeft, ui::Anchor::Left, Key::Left).bind(snap.prevButton),
                          arrow("NextPage", Icon::ChevronRight, ui::Anchor::Right, Key::Right).bind(snap.nextButton),
                      });
    // On a wide screen the arrows keep to the pages' sides rather than the screen's edges.
    arrows = arrowsApart > 0 ? arrows.width(arrowsApart).fillHeight().at(ui::Anchor::Centre) : arrows.fill();
    return ui::group("Pager", {view, dots.bind(snap.pageSelectionIcons), arrows});
}

ui::Node starCount(const std::string& count) {
    return ui::pill({ui::star(32), ui::heading(ui::plain(count)).fontSize(22).singleLine()})
        .named("StarCount")
        .padding({10, 0, 16, 0})
        .spacing(6);
}

ui::Sprite namedPicture(std::string_view name) { return Resources::load<Texture>(name); }

Color chapterColor(GameMode chapter) {
    switch (chapter) {
    case GameMode::Teacher: return Color::hex(0x2484D6);
    case GameMode::Field: return Color::hex(0x1E9E57);
    case GameMode::VIP: return Color::hex(0x7E4FD8);
    default: return Color::hex(0xE9791A);
    }
}

Parts<ui::Node(std::function<void()>)>& screenEventIntros() {
    // Created on the first call, so an event can register its intro from anywhere without
    // depending on the order in which globals are set up.
    static Parts<ui::Node(std::function<void()>)> parts;
    return parts;
}

ui::Node screenEventIntro(std::function<void()> letsGo) {
    const auto& intros = screenEventIntros().all();
    // The parts are sorted by place, so the front one has the lowest place, and among equal places
    // the one that was added earliest. With no event registered, callers still get a valid, hidden
    // node to put among their own.
    return intros.empty() ? ui::group("EventIntro").hidden() : intros.front().make(std::move(letsGo));
}

} // namespace kb::scenes
