#pragma once
// A SQLite VFS over the default one that counts the syncs SQLite asks for
// (xSync, and the folder sync of an xDelete), so that its syncs per commit
// are measured as ours are.

namespace bench {

// Registers the VFS as the default one; safe to call more than once.
void InstallSyncCountingVfs();
long SqliteSyncs();

}  // namespace bench
