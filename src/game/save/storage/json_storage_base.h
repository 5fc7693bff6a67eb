#pragma once

#include <optional>

#include "engine/serial/archive.h"
#include "engine/serial/json.h"
#include "game/save/storage/storage_file.h"

namespace torvane {

/// Reads a stored record. Unlike `FromJson`, it refuses a text that holds none ("null").
template <class T>
T ParseStoredRecord(std::string_view text, const JsonOptions& options = {}) {
  const Json json = Json::Parse(text, options.source);
  if (json.IsNull()) throw JsonError("The text holds no record");
  return FromJsonValue<T>(json, options);
}

/// One record, a value or a `Shared`, in one file of the data folder, as indented plain JSON. A subclass names the file
/// and decides when to load and save. Reading never throws; writing and deleting throw `FileError`.
template <class T>
class JsonStorageBase : public Object {
 public:
  const std::string& FileName() const { return _file.FileName(); }
  const std::filesystem::path& GetPersistentFilePath() const { return _file.Path(); }

  virtual void SaveStorage(const T& storage) { _file.Write(ToJson(storage)); }

  /// Empty when the file is missing or unreadable.
  virtual std::optional<T> TryLoadStorage() {
    std::optional<T> loaded;
    _file.TryLoad([&](std::string_view text) { return (loaded = TryParseFromJson(text)).has_value(); });
    return loaded;
  }

  virtual void DeleteStorage() { _file.Delete(); }

  virtual std::optional<T> TryParseFromJson(std::string_view json) {
    std::optional<T> parsed;
    _file.TryParsePlain(json, ParserInto(parsed));
    return parsed;
  }

  virtual std::string ToJson(const T& storage) { return engine::ToJson(storage, Options()); }

 protected:
  explicit JsonStorageBase(std::string fileName) : _file(std::move(fileName)) {}

  using Record = T;

  virtual JsonOptions Options() const { return kPlainJson.Pretty(); }
  const StorageFile& File() const { return _file; }
  StorageFile::Parser ParserInto(std::optional<T>& parsed) const {
    return [this, &parsed](std::string_view json) { parsed = ParseStoredRecord<T>(json, Options()); };
  }

 private:
  StorageFile _file;
};

/// A storage in compact general JSON, for records with maps and dates.
template <class T>
class NewtonJsonStorageBase : public JsonStorageBase<T> {
 protected:
  using JsonStorageBase<T>::JsonStorageBase;

  JsonOptions Options() const override { return kGeneralJson; }
};

/// Encrypts what a storage writes. A file in plain JSON is still read, and is encrypted by the next save.
template <class Base>
class EncryptedStorage : public Base {
 protected:
  using Base::Base;
  using typename Base::Record;

 public:
  std::optional<Record> TryParseFromJson(std::string_view json) override {
    std::optional<Record> parsed;
    if (this->File().TryParseEncrypted(json, this->ParserInto(parsed))) return parsed;
    return Base::TryParseFromJson(json);
  }

  std::string ToJson(const Record& storage) override { return EncryptStorageText(Base::ToJson(storage)); }
};

/// `class Likes : public EncryptedJsonStorageBase<Record> { Likes() : EncryptedJsonStorageBase("likes.json") {} };`
template <class T>
class EncryptedJsonStorageBase : public EncryptedStorage<JsonStorageBase<T>> {
 protected:
  using EncryptedStorage<JsonStorageBase<T>>::EncryptedStorage;
};

template <class T>
class EncryptedNewtonJsonStorageBase : public EncryptedStorage<NewtonJsonStorageBase<T>> {
 protected:
  using EncryptedStorage<NewtonJsonStorageBase<T>>::EncryptedStorage;
};

/// Stores a bare list as a JSON object.
template <class T>
struct SerializableArray {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, SerializedArray); }

  std::vector<T> SerializedArray;
};

}  // namespace torvane
