-- Schema of the local database: written by the foundation work.
PRAGMA user_version = 1;
