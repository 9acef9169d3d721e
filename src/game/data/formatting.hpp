#pragma once

#include "game/data/saved.hpp"

namespace kb::ZivGameConstants {

/// "1,234,567"; empty for 0.
std::string NumericFormat(int value);
/// "1,234,567"; "0" for 0.
std::string ConvertNumber(int num);
std::string GiveMeTheLocaliseCoinTextAccordingToPara(int coinValues);
std::string GetTheLocaliseTextOfRemainingVideoAds(int adValueLocal, bool fullCapital);
std::string GetCurrentChapterFormattedString();

/// Scales a speed to the speedometer's range.
int GetShowSpeed(float currentSpeed, float maxActualSpeed, float maxShowSpeed);
/// Positive halves round up; everything else rounds half to even.
float RoundAwayFromZero(float value);
/// Accepts digits and one decimal point only; 0 for anything else.
double TryParseToDecimal(const std::string& value);
/// The one number in a price such as "$1,234.56"; 0, with a log line, when there is not just one.
double ConvertCurencyText(const std::string& currency);
void Shuffle(TextList& array);

} // namespace kb::ZivGameConstants
