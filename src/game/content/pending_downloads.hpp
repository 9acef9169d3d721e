#pragma once

#include "game/services/service_links.hpp"

namespace kb {

/// Who asked for the latest download of a kind: the flow's analytics events read it back. Set it first.
template <class Data> class PendingDownload {
public:
    static void SetData(Data data) { downloadData_ = std::move(data); }
    static const std::optional<Data>& GetData() { return downloadData_; }

private:
    static inline std::optional<Data> downloadData_;
};

struct ChapterDownloadData {
    std::string source;
};

using MapDownloadDataCache = PendingDownload<links::MapDownload>;
using ChapterDownloadDataCache = PendingDownload<ChapterDownloadData>;

} // namespace kb
