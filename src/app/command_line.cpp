/*
 * Wraps CLI11 so that the rest of the program needs only standard types. Each option is registered
 * with a reference to the caller's variable, and nothing is written until `parse` runs, so those
 * variables must outlive that call. Options that are not given leave their variables as they were.
 */
#include "app/command_line.hpp"

#include "engine/core/strings.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace kb {
namespace {

constexpr int kUsageError = 2;
constexpr int kShortestSide = 64;
constexpr int kLongestSide = 8192;

// Both sides must be whole numbers from 64 to 8192: "1280x720" gives {1280, 720}, while "1280"
// (one part) and "32x720" (too short a side) throw.
IVec2 parseSize(const std::string& option, const std::string& text) {
    const std::vector<std::string> sides = split(text, 'x');
    IVec2 size;
    for (int axis = 0; axis < 2; ++axis) {
        const auto pixels = sides.size() == 2 ? parseInteger(sides[axis]) : std::nullopt;
        if (!pixels || *pixels < kShortestSide || *pixels > kLongestSide)
            throw CLI::ValidationError(option, "expected a size such as 1280x720");
        size[axis] = static_cast<int>(*pixels);
    }
    return size;
}

} // namespace

CommandLine::CommandLine(std::string program, std::string description)
    : app_(std::make_unique<CLI::App>(std::move(description), std::move(program))) {}

// Defined here because `CLI::App` is only declared in the header, and `unique_ptr` needs the whole
// type to delete it.
CommandLine::~CommandLine() = default;

void CommandLine::flag(std::string name, bool& value, std::string help) { app_->add_flag(name, value, help); }
void CommandLine::option(std::string name, std::string& value, std::string help) {
    app_->add_option(name, value, help);
}
void CommandLine::option(std::string name, std::uint64_t& value, std::string help) {
    app_->add_option(name, value, help);
}

void CommandLine::option(std::string name, IVec2& value, std::string help) {
    // Runs during `parse`, after this call has returned, so it holds its own copy of the name.
    const auto store = [name, &value](const std::string& text) { value = parseSize(name, text); };
    app_->add_option_function<std::string>(name, store, help)->type_name("WxH");
}

void CommandLine::argument(std::string name, std::string& value, std::string help) {
    app_->add_option(name, value, help)->required();
}

// `CLI::Success`, which a request for help throws, is itself a `ParseError`, so it must be caught
// first or help would end with the error status.
std::optional<int> CommandLine::parse(int argc, char** argv) {
    try {
        app_->parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& help) {
        return app_->exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {} (see --help)\n", app_->get_name(), error.what());
        return kUsageError;
    }
}

} // namespace kb
