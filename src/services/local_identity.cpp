/*
 * Keeps two small files for a service, named after it: its id, and a marker whose mere existence
 * means signed in.
 */
#include "services/local_identity.h"

#include "engine/base/data_folder.h"
#include "engine/base/guid.h"
#include "engine/base/strings.h"

namespace services {

using namespace engine;

namespace {

std::filesystem::path SignedInMarker(const std::string& service) {
  return PersistentPath("identities/" + service + ".signed-in");
}

}  // namespace

std::string LocalIdentity(const std::string& service) {
  const auto path = PersistentPath("identities/" + service + ".id");
  // Trimmed, so a file that gained a line break when edited or copied still gives the same id.
  if (FileExists(path)) return Trim(ReadFile(path));
  std::string id = Guid::NewGuid().ToString();
  // Stored before it is returned, so the next call reads this id.
  WriteFileAtomically(path, id);
  return id;
}

bool IsSignedInLocally(const std::string& service) { return FileExists(SignedInMarker(service)); }

void SetSignedInLocally(const std::string& service, bool isSignedIn) {
  if (isSignedIn) {
    WriteFileAtomically(SignedInMarker(service), "");
  } else {
    DeleteFile(SignedInMarker(service));
  }
}

}  // namespace services
