#pragma once
// The writers of the ending's places (app/recovery_places.h): threads made as the ending handlers
// are set up, before any ending, asleep on a pipe each until the ending hands one a place to
// write. The thread writes a place on a share from a process of its own, forked for the place (by
// _Fork: no fork handler runs, and no lock that the code that failed may hold is taken), which
// tells the ending how far it got through memory they share. So a share that does not answer
// holds that process alone: not the ending, which gives the place up in time, and not the
// program's end, nor its window, whose connection the process closes first. A place on a local
// disk it writes itself. The thread waits for its process and takes its end, so that a program
// that goes on (a test's) keeps no process that ended; the ending itself never waits for it, and
// a process still writing when the program ends is left to finish on its own.
//
//     MakePlaceWriters();                                        // at the set-up of the handlers
//     s_PlaceReport* report = HandToAPlaceWriter(job);           // null: none is free
//     ... report->state ...                                      // the ending waits, bounded
//     NoteKeptElsewhere();                                       // the recovery is listed
//     elsewhere
//
// A fault in a writer's process (a bad memory access, abort(), an exception that nothing caught,
// exit() of a library) is that process's end alone: its handlers (app/fatal_ending.cpp) note the
// cause in its report, and the ending that waits for the place says so and ends the program as a
// fault in its own writing would have.

#include "platform/file_identity.h"

#include <atomic>
#include <cstddef>

namespace app {

// What a place's writer tells the ending, in memory shared with the writer's process: fields of
// fixed size, no pointers.
struct s_PlaceReport {
    // The bytes that reached the place's file so far.
    std::atomic<std::size_t> bytes{0};
    // Of a text the ending streams to the writer as it makes it (StreamRingOf): its bytes, said
    // once the whole text was sent, before the stream ends (-1 until then, and for good where it
    // was cut short).
    std::atomic<long long> textBytes{-1};
    // The stream's bytes that the ending put in the ring and that the writer took from it so far,
    // and 1 once the ending ended the stream (whole, or cut short).
    std::atomic<long long> streamPut{0};
    std::atomic<long long> streamTaken{0};
    std::atomic<int> streamEnded{0};
    // The words each side waits on while the ring is empty (put) or full (taken): bumped as bytes
    // are put (each half ring, not each piece: a side asleep is woken seldom), as they are
    // taken, and at the stream's end; and whether a side sleeps, which the other then wakes.
    std::atomic<int> putTick{0};
    std::atomic<int> takenTick{0};
    std::atomic<int> writerWaits{0};
    std::atomic<int> endingWaits{0};
    // 0 while it writes, 1 once the file is in place, 2 when the place refused it, 3 when a fault
    // ended the writing (lost*).
    std::atomic<int> state{0};
    // Who keeps the recovery once the ending gave the place up: 0 not decided, 1 the writer (its
    // file took its name), 2 the ending, which listed it elsewhere.
    std::atomic<int> keeper{0};
    // 1 once the writer's process was forked (or the writer writes in its thread): the hand-over
    // returns only then (HandToAPlaceWriter).
    std::atomic<int> forked{0};
    bool folderRefused = false;
    FileIdentity placed;
    char written[4096] = {};
    char failure[1024] = {};
    // What ended the writing ("SIGSEGV (a bad memory access)"), and how the program ends for it:
    // by the signal, or, when it is 0, with the status.
    char lostCause[128] = {};
    int lostSignal = 0;
    int lostStatus = 0;
};

// What a writer runs for the ending: run(context, report), in the writer's process (or in its
// thread, or in the calling thread, where no process or thread could be had). context is the
// caller's, and stays valid while the writer may use it; keep is a descriptor that the writer's
// process keeps open (the debug file's; -1: none), endingMemory whether the writer allocates from
// the ending's memory (app/ending_memory.h). inThread: the writer runs it in its thread, with no
// process of its own (a place on a local disk, which no share can hold: its write then costs no
// fork, and no switch between processes as the ending streams the text to it).
struct s_PlaceJob {
    void (*run)(void* context, s_PlaceReport& report) = nullptr;
    void* context = nullptr;
    int keep = -1;
    bool endingMemory = false;
    bool inThread = false;
};

// The ring of kStreamRingBytes through which the ending streams a text to the writer of report as
// it makes it: memory shared with the writer's process, made with the report, at the same
// address in both. The ending puts bytes at streamPut (modulo its size), the writer takes them
// at streamTaken: no copy through the kernel, and no wake for each piece.
constexpr std::size_t kStreamRingBytes = std::size_t{1} << 20;
char* StreamRingOf(const s_PlaceReport& report);

// In a place writer's process: whether the program it writes for has ended (a stream it was
// sending is then cut short). False elsewhere. Only system calls.
bool TheWritersProgramEnded();

// Makes the writers' threads of this process unless they are there: at the set-up of the ending
// handlers, again in a forked child that sets them up (its parent's threads are not there). A
// process without them (one that set none up) writes each place from a thread made for it.
void MakePlaceWriters();

// Stops the writers of this process with the ending handlers (a test's, which goes on): each
// thread ends once it has nothing more to do.
void StopPlaceWriters();

// Whether this process has its writers (MakePlaceWriters).
bool HasPlaceWriters();

// Hands the job to a free writer, whose report is cleared first: the report, which the ending
// reads while the writer writes, or null when no writer is free. Returns once the writer's
// process was forked (a second at the most): a lock that the caller took while the fork was under
// way (the allocator's, the C library's list of streams, as the caller goes on to make the text)
// would stay held in that process, whose writing would wait for it for good.
s_PlaceReport* HandToAPlaceWriter(const s_PlaceJob& job);

// Tells an ending that waits for report (WaitForTheReport) that its state changed: it wakes at
// once. Only a system call: usable in a signal handler and in the writer's process.
void TellTheEnding(s_PlaceReport& report);

// Waits until the state of report is no longer 0 (or something woke the wait), the milliseconds at
// the most.
void WaitForTheReport(const s_PlaceReport& report, int milliseconds);

// Waits, the milliseconds at the most, until the process of the writer of report has ended (one
// whose fault the ending says, before it ends the program: what it left is then told as the
// program's).
void WaitForTheWritersEnd(const s_PlaceReport* report, int milliseconds);

// The ending leaves the place of report to its writer (it did not answer in time).
void LeavePlaceToItsWriter(s_PlaceReport* report);

// The ending kept the recovery in another place and listed it: each writer left to itself that
// has not put its file in place yet never puts it there (its process is ended, and a write that
// finishes first removes its file), so that one ending leaves one recovery. Forgets the places
// left.
void NoteKeptElsewhere();

// Whether the calling process is a place's writer. Only a system call.
bool InAPlaceWriterProcess();

// In a place's writer process: notes that cause ended its writing, and how the program ends for
// it (signal, or status when signal is 0). Nothing elsewhere. Usable in a signal handler.
void NoteTheWritersLoss(const char* cause, int signal, int status);

// exit() or quick_exit() (call) in a place's writer process: notes "exit(2) in a library" as
// what ended its writing (the program then ends with status, 1 for 0) and ends the process at
// once with status, running none of the program's exit handlers.
[[noreturn]] void EndThePlaceWriterOnExit(const char* call, int status);

// Writes text to fd from a process of its own that the caller does not wait for, so that a file
// on a share that does not answer cannot hold the caller (the watchdog, which ends the program
// next). Only system calls: usable in a signal handler.
void WriteFromAProcessOfItsOwn(int fd, const char* text);

}  // namespace app
