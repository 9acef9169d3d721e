#pragma once

#include <string>
#include <vector>

namespace kb {

/// What a player has done in an event of numbered levels (the academy, the school trips): how many levels were
/// played for the first time, which opens the next one, and the best stars of each. Kept in the preference store as
/// "<prefix>levelsPlayed" and "<prefix>starsEarned" (the stars in decimal, joined with ","), and saved after every
/// change. The academy also keeps whether its welcome was shown.
class LevelsProgression {
public:
    /// `welcomeKey` empty: the event has no welcome to remember.
    LevelsProgression(std::string prefix, std::string welcomeKey = {});
    /// Keys of its own, for a record whose levels are played in turn: only a win of the level whose turn it is
    /// (the one after those played) moves the turn on, so that one won out of turn neither skips nor repeats it.
    struct InTurn {
        std::string levelsKey, starsKey;
    };
    explicit LevelsProgression(InTurn keys);

    /// Reads the record for an event of `levelCount` levels. A shorter stars list grows with zeros, a longer one
    /// keeps its extra entries; stars outside 0 to 3 and pieces that are no number read 0, and levels played are held
    /// to 0 .. the count.
    void TryLoadingProgression(int levelCount);
    void SaveProgression() const;

    /// One more level played for the first time, up to the count.
    void IncreaseLevelsPlayed();
    void UnlockAllLevels();
    /// Every level unplayed again, with no stars.
    void ResetProgression();
    /// Keeps the better of the stars stored and these, counting a level's first result as played. From 1.
    void AddStarsForLevel(int levelNumber, int stars);

    int GetStarsEarnedForLevel(int levelNumber) const;
    int GetLevelsPlayed() const { return levelsPlayed_; }
    bool IsLevelUnlocked(int levelNumber) const { return levelNumber >= 1 && levelNumber <= levelsPlayed_ + 1; }
    bool IsWelcomPopupShown() const { return welcomPopupShown_; }
    void WelcomPopupShown();

    /// The stars as saved: the first `levelCount` entries.
    std::string GetStarsEarnedStringValue() const;
    /// One "0" for each level.
    std::string GetStarsEarnedDefaultStringValue() const;
    const std::vector<int>& StarsEarned() const { return starsEarned_; }

private:
    std::string levelsKey_, starsKey_, welcomeKey_;
    int levelCount_ = 0;
    bool welcomPopupShown_ = false;
    bool inTurn_ = false;
    int levelsPlayed_ = 0;
    std::vector<int> starsEarned_;
};

} // namespace kb
