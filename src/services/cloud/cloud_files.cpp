/*
 * Keeps uploads on the local disk: signing in returns a local identity and sets the flag that Put
 * demands, and Put then writes the bytes atomically into a folder named by the bucket.
 */
#include "services/cloud/cloud_files.h"

#include "engine/base/data_folder.h"
#include "services/local_identity.h"

namespace services {

using namespace engine;

Task<std::string> LocalCloudFiles::SignInAnonymously() {
  const std::string userId = LocalIdentity("cloud");
  _isSignedIn = true;
  co_return userId;
}

Task<> LocalCloudFiles::Put(std::string bucketUrl, std::string fileName, std::string bytes) {
  if (!_isSignedIn) throw FileError("Sign in before uploading");
  if (fileName.find('/') != std::string::npos) throw FileError("Not a plain file name: " + fileName);
  WriteFileAtomically(PersistentPath(bucketUrl + '/' + fileName), bytes);
  co_return;
}

}  // namespace services
