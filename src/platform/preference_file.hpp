#pragma once

#include "platform/preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace kb::platform {

/// The SQLite database behind Preferences, with the last good copy kept beside it.
class PreferenceFile {
public:
    static constexpr const char* kName = "preferences.db";
    static constexpr const char* kCopyName = "preferences.last-good.db";

    /// Reads the file into `values`. A damaged file is renamed and the last good copy takes its place.
    /// Throws StartupError for a file that cannot be opened or written.
    PreferenceFile(const std::string& folder, PreferenceMap& values);
    ~PreferenceFile();

    /// Stores each of `keys` as `values` has it, or deletes it: all of them, or none.
    bool write(const std::set<std::string>& keys, const PreferenceMap& values);

    /// The file and its copy were both damaged, and `values` began empty.
    bool wasLost() const { return lost_; }

private:
    struct Close {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Close>;

    enum class Contents { Good, Empty, Damaged };

    void refuseReadOnlyFiles() const;
    Contents load(PreferenceMap& values);
    void recover(PreferenceMap& values);
    void setAside();
    void prepareForWriting();
    void refreshCopy();

    bool passesIntegrityCheck();
    bool writeKey(const std::string& key, const PreferenceMap& values);
    bool execute(const char* sql);
    Statement prepare(const char* sql);

    std::string path_;
    std::string copyPath_;
    bool copyIsStale_ = false;
    bool lost_ = false;
    std::unique_ptr<sqlite3, Close> database_;
    Statement store_;
    Statement erase_;
};

} // namespace kb::platform
