#pragma once
// Streams of the C library made once, before any ending, and lent to the files that an ending
// writes (the recovery file, its listing, the settings): once an ending begins, its writing opens
// and closes no stream. The C library takes one lock for its list of streams in every fopen,
// fdopen, fopencookie, tmpfile, open_memstream and fclose, and its fork() holds that lock across
// the system call: a fatal signal that lands in a library thread inside fork() would leave an
// ending that opened a stream waiting for it for good. A lent stream is only written and
// flushed, which take the stream's own lock: it is given back, never closed.
//
//     platform::MakeEndingStreams();                  // at the start, before any ending
//     const int lent = platform::LendStream(fd);      // -1: none to lend
//     std::fputs("text\n", platform::LentStream(lent));
//     if (platform::FlushLentStream(lent) != 0) ...   // the system's reason of a refused write
//     platform::GiveBackStream(lent);                 // what it still holds is dropped
//
// While lent, the stream's bytes go to its descriptor, each piece whole by write(2) (a write a
// signal interrupted made again), and then to the function seen, when given (a digest that takes
// the bytes as they are written); with no descriptor (-1) they go to seen alone (a measure). Only
// atomics and the streams' own locks: a signal handler, the thread of an ending and the main
// thread may each borrow one at once. Eight streams, each with a buffer of 64 KiB of its own.

#include <cstddef>
#include <cstdio>

namespace platform {

// Told each piece of a lent stream's bytes once it was written (context as given to LendStream).
using StreamSeen = void (*)(void* context, const char* data, std::size_t size);

// Makes the streams, once for the life of the process (a forked child keeps its parent's); true
// when they are there. The program calls it as it sets up its ending handlers; a stream borrowed
// before that, outside an ending, makes them then.
bool MakeEndingStreams();

// Lends a free stream whose bytes go to fd (and seen): its number, or -1 when none is free, or
// none was made before the ending began.
int LendStream(int fd, StreamSeen seen = nullptr, void* context = nullptr);

// The stream lent under the number.
std::FILE* LentStream(int lent);

// Flushes what the stream holds to its descriptor: 0, or the system's error of the first write it
// refused since it was lent (-1 where the system gave none), which the stream's error flag
// (ferror) tells as well.
int FlushLentStream(int lent);

// Gives the stream back: what it still holds is dropped, its error flag cleared (nothing for
// -1). The descriptor stays the caller's.
void GiveBackStream(int lent);

}  // namespace platform
