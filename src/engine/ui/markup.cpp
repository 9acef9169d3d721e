/*
 * Turns text with inline tags into a list of styled spans. parseMarkup looks for tags and hands
 * each one, in lower case, to OpenTags, which keeps a bold flag and stacks of colours and sizes.
 * An accepted style tag begins a new span in the style then in force, a line break joins the
 * current span, and a refused tag stays as text.
 */
#include "engine/ui/markup.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/theme.hpp"

namespace kb::ui {
namespace {

constexpr std::pair<std::string_view, Color> kNamedColors[] = {
    {"yellow", theme::kYellow}, {"green", theme::kGreen}, {"red", theme::kRed},   {"blue", theme::kSky},
    {"grey", theme::kMuted},    {"white", kWhite},        {"black", theme::kInk}, {"orange", Color::hex(0xFF8A1F)},
};

std::optional<Color> colorNamed(std::string_view name) {
    for (const auto& [known, color] : kNamedColors)
        if (known == name) return color;
    return Color::parse(name);
}

/// The tags that are open.
class OpenTags {
public:
    explicit OpenTags(float fontSize) : fontSize_(fontSize) {}

    /// False if it is not a tag.
    bool apply(std::string_view tag) {
        // Bold is a flag, not a stack, so one closing tag ends it however often it was opened.
        // Italic tags are swallowed with no effect on the style.
        if (tag == "b" || tag == "/b")
            bold_ = tag == "b";
        else if (tag == "/color")
            close(colors_);
        else if (tag == "/size")
            close(scales_);
        else if (tag.starts_with("color="))
            return openColor(valueOf(tag));
        else if (tag.starts_with("size="))
            return openSize(valueOf(tag));
        else
            return tag == "i" || tag == "/i";
        return true;
    }

    Span span() const {
        return {{},
                colors_.empty() ? std::nullopt : std::optional(colors_.back()),
                scales_.empty() ? 1 : scales_.back(),
                bold_};
    }

private:
    static std::string valueOf(std::string_view tag) { return replaceAll(tag.substr(tag.find('=') + 1), "\"", ""); }
    // A closing tag with nothing open changes nothing, yet still counts as a tag.
    static void close(auto& stack) {
        if (!stack.empty()) stack.pop_back();
    }

    bool openColor(const std::string& name) {
        const std::optional<Color> color = colorNamed(name);
        if (color) colors_.push_back(*color);
        return color.has_value();
    }

    bool openSize(std::string_view size) {
        const bool percent = size.ends_with('%');
        const std::optional<double> number = parseNumber(size.substr(0, size.size() - percent));
        if (!number || *number <= 0) return false;
        // Scales are relative to the base size and do not multiply when nested: at a font size of
        // 20, both 30 and 150% give 1.5.
        scales_.push_back(static_cast<float>(*number) / (percent ? 100 : fontSize_));
        return true;
    }

    float fontSize_;
    std::vector<Color> colors_;
    std::vector<float> scales_;
    bool bold_ = false;
};

} // namespace

std::vector<Span> parseMarkup(std::string_view text, float fontSize) {
    OpenTags open(fontSize);
    // One plain span stands from the start, so back() is valid and empty text yields one empty
    // span.
    std::vector<Span> spans(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '<' ? text.find('>', i) : text.npos;
        const std::string tag = end == text.npos ? "" : toLower(text.substr(i + 1, end - i - 1));
        if (tag == "br") {
            spans.back().text += '\n';
            i = end;
        } else if (!tag.empty() && open.apply(tag)) {
            spans.push_back(open.span());
            i = end;
        } else {
            // Only this one character is kept, so a real tag that begins inside a refused one is
            // still found.
            spans.back().text += text[i];
        }
    }
    return spans;
}

} // namespace kb::ui
