// What window tests of directory windows share: the program-wide objects
// those windows need, made once per test program (the classes can be
// registered only once), and a pump for the messages they post.
#pragma once

// Registers the classes and makes the shared objects, the SMLICO strip and
// the face list; later calls do nothing. False when the classes could not
// be registered.
bool SetUpDirectoryWindowObjects();

// Dispatches every message waiting for this thread.
void PumpMessages();
