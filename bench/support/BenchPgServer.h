#pragma once
// Benchmarks that need PostgreSQL run beside a throwaway server of
// testsupport/pgserver: without one yet, the benchmark starts itself again inside
// it with the named schema loaded.
namespace bench {

// True when a server is there (ORVALIS_PG_DSNS is set). Otherwise replaces the process
// with pgserver running it again and returns false only when that failed.
bool BesidePgServer(int argc, char** argv, const char* schemaName, const char* schemaFile);

} // namespace bench
