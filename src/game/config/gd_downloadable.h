#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/sheets.h"
#include "game/prelude.h"

namespace torvane {

class IGDDownloadable {
 public:
  virtual ~IGDDownloadable() = default;
};

class IGDUpdate {
 public:
  virtual ~IGDUpdate() = default;
};

/// A configuration asset whose data are pages of `content/sheets/<DocName>/`. Loading it reads them.
class GDDownloadable : public Asset, public virtual IGDDownloadable, public virtual IGDUpdate {
 public:
  void Describe(Archive& archive) override {
    archive.Field("_docName", DocName);
    archive.Field("_pageIds", PageIds);
  }
  void OnLoaded() override {
    if (!DocName.empty()) UpdateData({});
  }

  /// Both throw when there are no pages.
  int FirstPageId() const { return PageIds.at(0); }
  void SetFirstPageId(int pageId) { PageIds.at(0) = pageId; }

  /// Reads the pages anew, and then calls back.
  virtual void UpdateData(Action<> callback) {}

  std::string DocName;
  std::vector<int> PageIds;

 protected:
  const SheetPage& Page(int pageId) const { return Sheets::Page(DocName, pageId); }
};

}  // namespace torvane
