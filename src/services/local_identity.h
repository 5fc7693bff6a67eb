#pragma once

#include <string>

namespace services {

/// Who this installation is to one outside service: a random id, made on first use and kept in the data folder's
/// `identities/`. Copying that file to another folder is signing in to the service on another device.
std::string LocalIdentity(const std::string& service);

/// Whether the player is signed in to a service; it lasts across launches.
bool IsSignedInLocally(const std::string& service);
void SetSignedInLocally(const std::string& service, bool isSignedIn);

}  // namespace services
