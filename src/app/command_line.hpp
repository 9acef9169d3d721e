#pragma once

#include "engine/core/math.hpp"

#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace kb {

/// A program's options, each bound to the variable that holds its default.
class CommandLine {
public:
    CommandLine(std::string program, std::string description);
    ~CommandLine();

    void flag(std::string name, bool& value, std::string help);
    void option(std::string name, std::string& value, std::string help);
    void option(std::string name, std::uint64_t& value, std::string help);
    /// Given as WIDTHxHEIGHT.
    void option(std::string name, IVec2& value, std::string help);
    void argument(std::string name, std::string& value, std::string help);

    /// Gives an exit status if the program should end: it has printed the help, or one line of error.
    std::optional<int> parse(int argc, char** argv);

private:
    std::unique_ptr<CLI::App> app_;
};

} // namespace kb
