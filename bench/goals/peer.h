#pragma once
// The peer engine beside our library: the same workload (append N date-keyed
// transactions, reopen, walk, seek every key, delete every other record) run
// by hbbench, a Clipper-compatible engine's build of it (see the peers'
// README: build-harbour.sh prints where it is). It is run as a program of
// its own in a folder of the same disk, and prints microseconds per
// operation.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace bench {

struct PeerTimes {
  double append = 0, walk = 0, seek = 0, remove = 0;  // microseconds per operation
};

// The peer program: the one named (an option), else $TLVX_HBBENCH, else the
// build script's default place; nullopt when there is none to run.
std::optional<std::string> FindPeer(const std::string& named);

// Runs the peer on n records in a fresh folder below parent; nullopt (with
// the reason on standard error) when it failed.
std::optional<PeerTimes> RunPeer(const std::string& program, int64_t n,
                                 const std::filesystem::path& parent);

}  // namespace bench
