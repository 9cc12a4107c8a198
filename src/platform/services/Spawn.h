#pragma once
// Starts a desktop program without a shell (each argument passed as it is) and reaps it
// off the frame when it ends.
#include <string>
#include <vector>

namespace qm {

// False with `error` set when the program could not be started.
bool SpawnDetached(const std::vector<std::string>& argv, std::string* error);

}  // namespace qm
