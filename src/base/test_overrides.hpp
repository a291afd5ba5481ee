#pragma once
// Whether this process honours the test overrides: a run driven by automation, the build for
// the local stand-in of the cloud, or a test suite of ours. The shell decides once at start;
// off otherwise, so a stray .env or a hostile page cannot switch them on. The overrides are
// QUORVEL_TEST_CA_FILE, the updater's feed, key and waits, and tokens sent over plain http to
// loopback.
namespace quorvel::base {

void allow_test_overrides(bool allowed);
bool test_overrides_allowed();

}  // namespace quorvel::base
