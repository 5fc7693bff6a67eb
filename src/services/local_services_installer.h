#pragma once

namespace engine {
class Container;
}

namespace services {

/// Binds every outside service to its local backend. A store build calls an installer of its own in place of this one.
void InstallLocalServices(engine::Container& container);

}  // namespace services
