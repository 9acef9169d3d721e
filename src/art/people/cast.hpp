#pragma once

#include "art/people/look.hpp"

#include <array>
#include <string_view>

/// Who's who. A number always gives the same person; even numbers are women and girls.
namespace kb::art::cast {

inline constexpr std::array<std::string_view, 4> kInstructors{"Katie", "Owen", "Beckie", "Lucas"};

/// One of `kInstructors`; any other name gives the first.
Look instructor(std::string_view name);
/// Those who present the chapters, by name: "Dean", "FTeacher1", "FTeacher2" and "MVip1".
std::array<std::pair<std::string_view, Look>, 4> hosts();
/// The old gentleman who rides along in some lessons.
Look companion();

Look pupil(int number);
Look teacher(int number);
Look vip(int number);
/// The Christmas passenger: white-bearded, in red.
Look fatherWinter();
Look townsperson(int number);

} // namespace kb::art::cast
