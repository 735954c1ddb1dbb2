#pragma once
// The ring through which the ending streams a recovery's text to a place's writer as it makes it
// (app/place_writers.h, StreamRingOf): the ending puts bytes while there is room, the writer takes
// them in parts as it writes them. Neither side copies through the kernel, and a side that sleeps
// (the writer on an empty ring, the ending on a full one) is woken seldom: the writer each half
// ring and at the stream's end, the ending as the writer takes parts.
//
//     RingSender sender(*report);                  // the ending, once the place is handed over
//     while (size > 0) {
//         const std::size_t put = sender.Put(data, size);
//         if (put == 0) sender.WaitForRoom(20);     // bounded: the place may not answer
//         data += put, size -= put;
//     }
//     sender.End(true);                             // whole: the writer puts its file in place
//
//     const TextParts parts = RingParts(report);    // the writer, in its process or thread

#include "app/place_writers.h"
#include "model/writer.h"

#include <cstddef>

namespace app {

class RingSender {
public:
    explicit RingSender(s_PlaceReport& report) : report_(report), ring_(StreamRingOf(report)) {}
    // Puts what fits of the bytes in the ring: how many, 0 while it is full.
    std::size_t Put(const char* data, std::size_t size);
    // Whether the ring has room for a byte.
    bool HasRoom() const;
    // Waits while the ring is full: until the writer takes a part, the milliseconds at the most.
    void WaitForRoom(int milliseconds);
    // Ends the stream: whole (the writer's text has the bytes put), or cut short.
    void End(bool whole);

private:
    // The bytes free in the ring.
    long long Room() const;
    s_PlaceReport& report_;
    char* ring_;
    long long sent_ = 0;
    // Where the writer was last woken.
    long long woken_ = 0;
};

// The writer's side: the stream's text in parts, each valid until the next call. Whole where the
// ending ended the stream whole; cut where it cut it short, or where the program it writes for
// ended before it ended the stream (TheWritersProgramEnded), which a writer's process looks at
// while it waits for bytes.
TextParts RingParts(s_PlaceReport& report);

}  // namespace app
