// Keeps a static library valid while it has no sources of its own yet.
