// The INT block (interpolation points of a stage, or the point files they come from) and the EXT
// block of the document (the point files of both stages and whether they are read into the
// program after opening).
//
//     INTerpolation data follow -          INTerpolation data follow -
//          Pressure values                 FILE points.dat
//          10.0  20.0  5.0                 (the named file holds the kind sections)
//                                          INTerpolation data follow -
//                                          SEEP2D mesh.upp

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/error_log.h"
#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "core/output_settings.h"
#include "core/output_table.h"
#include "core/text_exception.h"
#include "core/text_formats.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/point_file_memory.h"
#include "porepressure/porepressure_messages.h"

namespace {

// The text after the first word of a line and its blanks, without line end or trailing blanks.
std::string RestAfterFirstWord(const std::string& line) {
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos) return std::string();
    i = line.find(' ', i);
    if (i == std::string::npos) return std::string();
    i = line.find_first_not_of(' ', i);
    if (i == std::string::npos) return std::string();
    std::string rest = line.substr(i);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r' || rest.back() == ' '))
        rest.pop_back();
    return rest;
}

bool Put(std::FILE* file, const char* text, std::size_t size) {
    return std::fwrite(text, 1, size, file) == size;
}

bool Put(std::FILE* file, const std::string& text) { return Put(file, text.data(), text.size()); }

// The points whose coordinates, written with the decimals, are those of another point held
// elsewhere: marked in a vector of the points' length (empty when there are none). Every point
// of a group whose written coordinates are the same is marked when the group holds two places.
// The points' written coordinates are compared as the whole numbers their texts show, through a
// hash of them: the hashes are sorted out by their first bits into buckets of about a thousand,
// and each bucket is searched in a small table that stays in the processor's cache, so that a
// million points take a few milliseconds and no step waits on memory far away. The few whose
// texts are made the general way are compared by their texts.
std::vector<char> PointsMergedByDecimals(const std::vector<Cpp_InterpolationPoint>& points,
                                         int width, int decimals) {
    std::vector<char> merged;
    // Where every point's written coordinates read back as its own, points written alike are
    // points alike: one pass over them, in order, proves that none merge (as for points read
    // from a file of no more decimals).
    if (std::all_of(points.begin(), points.end(), [decimals](const Cpp_InterpolationPoint& p) {
            return ExactFixedReadsBack(decimals, p.X()) && ExactFixedReadsBack(decimals, p.Y());
        }))
        return merged;
    auto mark = [&](std::size_t i, std::size_t j) {
        const Cpp_InterpolationPoint& a = points[i];
        const Cpp_InterpolationPoint& b = points[j];
        if (a.X() == b.X() && a.Y() == b.Y()) return false;
        if (merged.empty()) merged.assign(points.size(), 0);
        merged[i] = merged[j] = 1;
        return true;
    };
    std::unordered_map<std::string, std::size_t> byText;
    char text[kExactFixedRoom];
    // The whole number a coordinate's text shows, also where the text is made the general way
    // (an exact half), so that equal texts always give equal numbers.
    auto WrittenWhole = [&](double value, std::int64_t& whole) {
        if (ExactFixedWhole(decimals, value, whole)) return true;
        const std::size_t n = ExactFixedInto(text, width, decimals, value);
        std::int64_t number = 0;
        int digits = 0;
        bool negative = false;
        for (std::size_t k = 0; k < n; ++k) {
            const char c = text[k];
            if (c == ' ' || c == '.') continue;
            if (c == '-' && digits == 0) {
                negative = true;
                continue;
            }
            if (c < '0' || c > '9' || ++digits > 18) return false;
            number = number * 10 + (c - '0');
        }
        if (digits == 0) return false;
        whole = negative ? -number : number;
        return true;
    };
    // The hash of a point's written coordinates (odd), or 0 for a point compared by its text.
    auto HashOf = [&](std::size_t i) -> std::uint64_t {
        std::int64_t x = 0, y = 0;
        if (!WrittenWhole(points[i].X(), x) || !WrittenWhole(points[i].Y(), y)) return 0;
        std::uint64_t h =
            static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(y);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ULL;
        h ^= h >> 33;
        return h | 1;
    };
    const std::size_t n = points.size();
    const int bits = static_cast<int>(std::bit_width(n >> 10));
    auto BucketOf = [bits](std::uint64_t h) {
        return bits == 0 ? std::size_t{0} : static_cast<std::size_t>(h >> (64 - bits));
    };
    std::vector<std::uint64_t> hashes(n);
    std::vector<std::uint32_t> starts((std::size_t{1} << bits) + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t h = HashOf(i);
        hashes[i] = h;
        if (h != 0) {
            ++starts[BucketOf(h) + 1];
            continue;
        }
        std::string key(text, ExactFixedInto(text, width, decimals, points[i].X()));
        key += '|';
        key.append(text, ExactFixedInto(text, width, decimals, points[i].Y()));
        const auto [at, added] = byText.emplace(std::move(key), i);
        if (!added) mark(i, at->second);
    }
    for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    // The points by bucket, in their order within each, with their hashes beside them.
    std::vector<std::uint32_t> order(starts.back());
    {
        std::vector<std::uint64_t> byBucket(starts.back());
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            if (hashes[i] == 0) continue;
            const std::uint32_t at = next[BucketOf(hashes[i])]++;
            order[at] = static_cast<std::uint32_t>(i);
            byBucket[at] = hashes[i];
        }
        hashes.swap(byBucket);
    }
    // Each bucket's points in a table of places in the bucket (0: empty); a point whose written
    // coordinates meet an earlier one's gives the pair (earlier, later).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> same;
    std::vector<std::uint32_t> table;
    for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
        const std::uint32_t from = starts[b], count = starts[b + 1] - from;
        std::size_t capacity = 16;
        while (capacity < 2 * static_cast<std::size_t>(count)) capacity *= 2;
        table.assign(capacity, 0);
        for (std::uint32_t k = 0; k < count; ++k) {
            const std::uint32_t i = order[from + k];
            const std::uint64_t h = hashes[from + k];
            for (std::size_t at = (h >> 1) & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
                if (table[at] == 0) {
                    table[at] = k + 1;
                    break;
                }
                const std::uint32_t place = from + table[at] - 1;
                if (hashes[place] != h) continue;
                const std::uint32_t other = order[place];
                std::int64_t x = 0, y = 0, ox = 0, oy = 0;
                WrittenWhole(points[i].X(), x);
                WrittenWhole(points[i].Y(), y);
                WrittenWhole(points[other].X(), ox);
                WrittenWhole(points[other].Y(), oy);
                if (x == ox && y == oy) {
                    same.emplace_back(other, i);
                    break;
                }
            }
        }
    }
    // A group of points written alike: all of them are marked when one lies elsewhere than the
    // first.
    std::sort(same.begin(), same.end());
    for (std::size_t g = 0; g < same.size();) {
        std::size_t end = g;
        bool apart = false;
        for (; end < same.size() && same[end].first == same[g].first; ++end)
            apart = mark(same[end].first, same[end].second) || apart;
        if (apart)
            for (std::size_t k = g; k < end; ++k) merged[same[k].second] = 1;
        g = end;
    }
    return merged;
}

}  // namespace

bool Cpp_InterpolationData::KindWrittenAsPoints(int kind) const {
    if (!HasDataOfKind(kind)) return false;
    const s_SourceRecord& record = sources_[RecordOfKind(kind)];
    // Data from a named file are written as the file's name; without a name only the points
    // themselves can keep them.
    return !(KindFromFile(kind) && !record.fileName.empty());
}

bool Cpp_InterpolationData::ReadInput(std::FILE* input, std::FILE* echo, bool echoFlag,
                                      WindowHandle parent) {
    if (stage_ != 1 && stage_ != 2)
        throw Cpp_TextException("Cpp_InterpolationData::ReadInput - Illegal stage");
    Cpp_Errors errors(echo);
    SetOutputFile(echo);
    if (echoFlag && echo) {
        Cpp_OutputTable table(echo);
        if (stage_ == 2) {
            table.SetTitleLine(1, "NEW INTERPOLATION DATA - SECOND/THIRD-STAGE COMPUTATIONS");
            table.StartTable(9, 0, '2', true);
        } else {
            table.SetTitleLine(1, "NEW INTERPOLATION DATA - CONVENTIONAL/FIRST-STAGE COMPUTATIONS");
            table.StartTable(8, 0, '*', true);
        }
    }
    MarkAllPointsOld();

    // The first line may name the source of the whole block.
    std::string line;
    if (!ReadNextLine(input, line)) {
        Cpp_PorePressureMessages::Message4710(stage_);
        return false;
    }
    if (IsBlankLine(line)) {
        PrintSummary();
        return true;
    }
    std::string initials, word;
    KeywordInitialsAndFirstWord(line, initials, word);
    if (word == "FILE") {
        std::string used;
        std::FILE* named = nullptr;
        if (!OpenWithQuestion(RestAfterFirstWord(line), 2, line, parent, used, named)) return false;
        if (echoFlag) PrintText("The following data were read from file: " + used, true);
        const bool ok = ReadNamedFile(named, echoFlag, SectionMode::FileLine, used, 0);
        std::fclose(named);
        if (ok) PrintSummary();
        return ok;
    }
    if (word == "SEEP2D" || word == "SEEPW") {
        const int source = word == "SEEP2D" ? 2 : 3;
        s_SourceRecord& record = sources_[kPressure];
        if (record.source != -1 && record.source != source) {
            Cpp_PorePressureMessages::Message4705(1, stage_, line);
            return false;
        }
        record.source = source;
        record.fileName = RestAfterFirstWord(line);
        // The file is read into the program now, and the document reads it again at its next
        // opening; the import after this opening leaves it alone.
        record.importToPreprocessor = true;
        record.readAtOpen = true;
        return source == 2 ? ReadSeep2dFile(record.fileName, echo, echoFlag, parent)
                           : ReadSeepwFile(record.fileName, echo, echoFlag, parent);
    }
    const bool ok =
        ReadKindSections(input, echoFlag, SectionMode::Block, std::string(), &line, 0, nullptr);
    if (ok) PrintSummary();
    return ok;
}

bool Cpp_InterpolationData::WritePointsOfKinds(std::FILE* file, const std::vector<int>& kinds,
                                               int coordinateDecimals, bool skipImported,
                                               bool asHeld, bool& headerWritten) const {
    constexpr int kWidth = 15;
    // Points held apart that the decimals would merge are known only from a point list; where
    // the points are read as held, every number is written exactly anyway.
    const std::vector<Cpp_InterpolationPoint> noPoints;
    for (int kind : kinds) {
        std::string valueFormat, coordinateFormat;
        const int valueDecimals = InterpolationKindDecimals(kind);
        if (!Cpp_Strings::MakeNumberFormat(1, kWidth, valueDecimals, valueFormat) ||
            !Cpp_Strings::MakeNumberFormat(1, kWidth, coordinateDecimals, coordinateFormat))
            return false;
        bool kindHeader = false;
        for (const auto& set : sets_) {
            if (set->Kind() != kind) continue;
            // A save makes the point list again first where it follows the vertices, and reads
            // it; otherwise the points are read as they are held.
            const auto& points = asHeld ? noPoints : set->Points();
            if (set->ForEachHeldPoint([skipImported](double, double, double, bool imported) {
                    return skipImported && imported;
                }))
                continue;
            if (!headerWritten) {
                if (!Put(file, "INTerpolation data follow -\n")) return false;
                headerWritten = true;
            }
            if (!kindHeader) {
                if (!Put(file, std::string("     ") + InterpolationKindText(kind).header + "\n"))
                    return false;
                kindHeader = true;
            }
            // Each line straight into the file's buffer. In the document a coordinate or value
            // that the decimals do not give back is written exactly, so that points held apart
            // are never merged on reading.
            const std::string material = SeparatedField(FormatText("%10d", set->Material()));
            // The computation input keeps the decimals, but for points that they would merge
            // with others: those are written exactly, and read back apart.
            const std::vector<char> merged =
                Cpp_DocumentNumbers::Active() || asHeld
                    ? std::vector<char>()
                    : PointsMergedByDecimals(points, kWidth, coordinateDecimals);
            // The lines go to the file some tens of kilobytes at a time, put together in place.
            // The line's end is copied in one piece of 32 chars (of which only its own count).
            const std::string end = material + '\n';
            char endPiece[32] = {};
            const bool shortEnd = end.size() <= sizeof endPiece;
            if (shortEnd) end.copy(endPiece, end.size());
            constexpr std::size_t kChunk = 1 << 16;
            const std::size_t lineRoom =
                5 + 3 * (kExactFixedRoom + 1) + std::max(end.size(), sizeof endPiece);
            std::vector<char> chunk(kChunk + lineRoom);
            char* const first = chunk.data();
            char* at = first;
            auto flush = [&] {
                const bool put = Put(file, first, static_cast<std::size_t>(at - first));
                at = first;
                return put;
            };
            auto number = [&](double value, int decimals) {
                char* const after = PutSeparatedExactFixed(at, value, kWidth, decimals);
                if (after != nullptr) {
                    at = after;
                    return true;
                }
                std::string text;
                AppendSeparatedExactFixed(text, value, kWidth, decimals);
                return flush() && Put(file, text);
            };
            // The points in the order of the list (i its place there), one line each.
            std::size_t i = 0;
            const bool lines =
                set->ForEachHeldPoint([&](double x, double y, double value, bool imported) {
                    const bool apart = !merged.empty() && merged[i] != 0;
                    ++i;
                    if (skipImported && imported) return true;
                    std::optional<Cpp_DocumentNumbers> exact;
                    if (apart) exact.emplace();
                    std::memset(at, ' ', 5);
                    at += 5;
                    if (!number(x, coordinateDecimals) || !number(y, coordinateDecimals) ||
                        !number(value, valueDecimals))
                        return false;
                    if (shortEnd)
                        std::memcpy(at, endPiece, sizeof endPiece);
                    else
                        end.copy(at, end.size());
                    at += end.size();
                    return static_cast<std::size_t>(at - first) < kChunk || flush();
                });
            if (!lines || !flush()) return false;
        }
        if (kindHeader && !Put(file, "\n")) return false;
    }
    return true;
}

std::vector<int> Cpp_InterpolationData::DocumentKinds() const {
    // The document names a point file only through the external-file records, which know the
    // pressure, r-sub-u and strength files; the other kinds read from a file keep their points.
    std::vector<int> kinds;
    for (int kind = 1; kind <= 6; ++kind)
        if (KindWrittenAsPoints(kind) || (HasDataOfKind(kind) && RecordOfKind(kind) > kStrength))
            kinds.push_back(kind);
    return kinds;
}

namespace {
std::uint64_t g_documentDigestsMade = 0;
bool g_keptDigestCheck = false;
std::uint64_t g_keptDigestMismatches = 0;
}  // namespace

std::uint64_t Cpp_InterpolationData::DocumentDigestsMade() { return g_documentDigestsMade; }

void Cpp_InterpolationData::SetKeptDigestCheck(bool on) { g_keptDigestCheck = on; }

std::uint64_t Cpp_InterpolationData::KeptDigestMismatches() { return g_keptDigestMismatches; }

Cpp_InterpolationData::s_DocumentDigest Cpp_InterpolationData::MeasureDocumentPoints() const {
    // The points of the kinds written, set by set, as WritePointsOfKinds takes them.
    s_DocumentDigest measured;
    Cpp_Digest digest;
    for (int kind : DocumentKinds()) {
        digest.AddWord(static_cast<std::uint64_t>(kind));
        for (const auto& set : sets_) {
            if (set->Kind() != kind) continue;
            digest.AddWord(static_cast<std::uint64_t>(set->Material()));
            if (set->AddWrittenPointsTo(digest, true)) measured.writtenKinds |= 1U << kind;
        }
    }
    measured.made = true;
    measured.points = digest.Value();
    return measured;
}

bool Cpp_InterpolationData::WriteDocumentDigest(std::FILE* file) const {
    // What the points' measure depends on besides the points, measured at every call (a few
    // numbers a set): the sets and their places, the source records. The addresses tell the
    // cache that a set was made again; they are no part of the value.
    Cpp_Digest shape;
    for (const s_SourceRecord& r : sources_) {
        shape.AddWord(static_cast<std::uint64_t>(r.source));
        shape.Add(r.fileName);
        shape.AddWord(r.importToPreprocessor ? 1 : 0);
    }
    for (const auto& set : sets_) {
        shape.AddWord(reinterpret_cast<std::uintptr_t>(set.get()));
        set->AddShapeTo(shape);
    }
    s_DocumentDigest& kept = documentDigest_;
    const std::uint64_t pointEdits = interpolation_edits::Count();
    const std::uint64_t vertexEdits = triangulation_edits::DataCount();
    if (!kept.made || kept.pointEdits != pointEdits || kept.vertexEdits != vertexEdits ||
        kept.shape != shape.Value()) {
        ++g_documentDigestsMade;
        kept = MeasureDocumentPoints();
    } else if (g_keptDigestCheck) {
        // The kept measure reused: checked against a fresh one, which is used where they differ.
        const s_DocumentDigest fresh = MeasureDocumentPoints();
        if (fresh.points != kept.points || fresh.writtenKinds != kept.writtenKinds) {
            ++g_keptDigestMismatches;
            kept = fresh;
        }
    }
    kept.pointEdits = pointEdits;
    kept.vertexEdits = vertexEdits;
    kept.shape = shape.Value();
    if (kept.writtenKinds == 0) return true;
    // The value: the points and everything else that changes their text, as
    // WriteKLIVEN4InputDataFile writes it: the coordinates' decimals (and the larger decimals
    // of the points read, which a save offers to use for the kinds that have them), and each
    // written kind's decimals of the values. A few words, whatever the points.
    const int decimals = CurrentOutputSettings().coordinateDecimals;
    bool offered = false;
    if (decimals < maxDecimals_) {
        const std::vector<int> kinds = DocumentKinds();
        offered = std::any_of(kinds.begin(), kinds.end(), [](int kind) { return kind <= 4; });
    }
    Cpp_Digest value;
    value.AddWord(kept.points);
    value.AddWord(static_cast<std::uint64_t>(decimals));
    value.AddWord(offered ? static_cast<std::uint64_t>(maxDecimals_) : ~std::uint64_t{0});
    for (int kind = 1; kind <= 6; ++kind)
        if ((kept.writtenKinds & (1U << kind)) != 0) {
            value.AddWord(static_cast<std::uint64_t>(kind));
            value.AddWord(static_cast<std::uint64_t>(InterpolationKindDecimals(kind)));
        }
    char line[64];
    std::snprintf(line, sizeof line, "INTerpolation data digest %016llx\n",
                  static_cast<unsigned long long>(value.Value()));
    return Put(file, line);
}

bool Cpp_InterpolationData::WriteKLIVEN4InputDataFile(std::FILE* file, e_WrittenFor writtenFor) {
    // A write that may ask is the main thread's; one that may not (a recovery at an ending, in
    // any thread) leaves the points as they are held and writes them in the document's exact
    // numbers, as the document is always written.
    const bool mayAsk =
        writtenFor == e_WrittenFor::Document || writtenFor == e_WrittenFor::ComputationInput;
    const std::vector<int> kinds = DocumentKinds();
    if (kinds.empty()) return true;
    std::optional<Cpp_DocumentNumbers> exactNumbers;
    if (!mayAsk) exactNumbers.emplace();
    int decimals = CurrentOutputSettings().coordinateDecimals;
    static const char* const dataFiles[] = {
        "pore water pressure data file", "pore pressure coefficient (r-sub-u) data file",
        "strength values data file", "anisotropic strength data file"};
    for (int kind = 1; kind <= 4; ++kind) {
        if (decimals >= maxDecimals_) break;
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        if (!mayAsk) {
            decimals = maxDecimals_;
            break;
        }
        const std::string text =
            FormatText(
                "Number of decimals set for coordinates in Preprocessor (= %d) is less that the number "
                "of decimals in the imported ",
                decimals) +
            dataFiles[kind - 1] +
            FormatText(" (= %d).  Do you want to use the larger number of decimals (strongly "
                       "recommended)?",
                       maxDecimals_);
        if (AskYesNoOnMainWindowEx("Use more decimals?", text, true)) decimals = maxDecimals_;
    }
    bool header = false;
    if (!WritePointsOfKinds(file, kinds, decimals, true, !mayAsk, header)) return false;
    return !header || Put(file, "\n");
}

Cpp_InterpolationData::s_ComputationInputPlan Cpp_InterpolationData::PlanComputationInput() const {
    s_ComputationInputPlan plan;
    for (int record = 0; record < kRecords; ++record) {
        const s_SourceRecord& r = sources_[record];
        if (r.source == 1 && !r.fileName.empty() &&
            std::find(plan.genericFiles.begin(), plan.genericFiles.end(), r.fileName) ==
                plan.genericFiles.end())
            plan.genericFiles.push_back(r.fileName);
    }
    const s_SourceRecord& pressure = sources_[kPressure];
    const bool seepage =
        (pressure.source == 2 || pressure.source == 3) && !pressure.fileName.empty();
    if (seepage) plan.seepageKind = pressure.source == 2 ? "SEEP2D" : "SEEPW";
    // A generic file brings every kind it holds: a kind it brings that came from a file (by the
    // block, or read in after opening) is not written again as points.
    std::vector<int> fromNamedFiles;
    // A file whose read the system refuses brings kinds not known: the points held are written.
    bool unknown = false;
    for (const std::string& name : plan.genericFiles) {
        const std::optional<std::vector<int>> kinds = KindsInGenericFile(name);
        unknown = unknown || !kinds;
        if (kinds) fromNamedFiles.insert(fromNamedFiles.end(), kinds->begin(), kinds->end());
    }
    auto fromNamedFile = [&](int kind) {
        return std::find(fromNamedFiles.begin(), fromNamedFiles.end(), kind) !=
               fromNamedFiles.end();
    };
    for (int kind = 1; kind <= 6; ++kind)
        if (KindWrittenAsPoints(kind) &&
            !((KindFromFile(kind) || KindImported(kind)) && fromNamedFile(kind)))
            plan.pointKinds.push_back(kind);
    // The reader takes each kind from one source only: when the files named would give a kind
    // twice, or with the points written, the stage is written as the points it holds, in one
    // block, which reads back as they are.
    bool conflict = unknown || (seepage && fromNamedFile(1));
    for (int kind : plan.pointKinds)
        conflict = conflict || fromNamedFile(kind) || (kind == 1 && seepage);
    for (std::size_t i = 0; i < fromNamedFiles.size() && !conflict; ++i)
        conflict = std::count(fromNamedFiles.begin(), fromNamedFiles.end(), fromNamedFiles[i]) > 1;
    if (conflict) {
        plan.genericFiles.clear();
        plan.seepageKind.clear();
        plan.pointKinds.clear();
        for (int kind = 1; kind <= 6; ++kind)
            if (HasDataOfKind(kind)) plan.pointKinds.push_back(kind);
    }
    return plan;
}

std::vector<std::string> Cpp_InterpolationData::NamedPointFiles() const {
    const s_ComputationInputPlan plan = PlanComputationInput();
    std::vector<std::string> names = plan.genericFiles;
    if (!plan.seepageKind.empty()) names.push_back(sources_[kPressure].fileName);
    return names;
}

bool Cpp_InterpolationData::WriteKLIVEN4InputDataFileWithFileNames(
    std::FILE* file, const std::filesystem::path& folder) const {
    const int decimals = CurrentOutputSettings().coordinateDecimals;
    // Planned with the names as the document gives them, which the files are read by.
    const s_ComputationInputPlan plan = PlanComputationInput();
    const std::filesystem::path from = PointFileFolder();
    auto named = [&](const std::string& name) {
        return folder.empty() ? name : PointFileNameFrom(name, from, folder);
    };
    for (const std::string& name : plan.genericFiles)
        if (!Put(file, "INTerpolation data follow -\nFILE " + named(name) + "\n")) return false;
    if (!plan.seepageKind.empty() &&
        !Put(file, "INTerpolation data follow -\n" + plan.seepageKind + " " +
                       named(sources_[kPressure].fileName) + "\n"))
        return false;
    bool header = false;
    if (!WritePointsOfKinds(file, plan.pointKinds, decimals, false, false, header)) return false;
    return !header || Put(file, "\n");
}

bool Cpp_InterpolationData::KindImported(int kind) const {
    for (const auto& set : sets_)
        if (set->Kind() == kind)
            for (const auto& p : set->Points())
                if (!p.IsImported()) return false;
    return true;
}

std::optional<std::vector<int>> Cpp_InterpolationData::KindsInGenericFile(const std::string& name) {
    std::vector<int> kinds;
    std::string used;
    std::FILE* file = nullptr;
    if (!OpenExternalFile(name, used, file)) return kinds;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closing(file, &std::fclose);
    // A kind line, its value lines up to a blank line, the next kind line; a blank line in
    // place of a kind line ends the file.
    bool kindLine = true;
    for (std::string line;;) {
        try {
            if (!ReadNextLine(file, line)) break;
        } catch (const Exc_InputFileUnreadable&) {
            return std::nullopt;
        }
        const bool blank = IsBlankLine(line);
        if (!kindLine) {
            kindLine = blank;
            continue;
        }
        if (blank) break;
        kindLine = false;
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        switch (std::toupper(static_cast<unsigned char>(line[first]))) {
        case 'P': kinds.push_back(1); break;
        case 'R': kinds.push_back(2); break;
        case 'S': kinds.push_back(3); break;
        case 'C': kinds.push_back(5); break;
        case 'U': kinds.push_back(6); break;
        default: break;
        }
    }
    return kinds;
}

bool Cpp_InterpolationData::WriteExternalFileParameters(std::FILE* file) const {
    std::string out;
    // Whether the file is read into the program after opening, as the user chose.
    auto importLine = [&](int record, const char* what) {
        return std::string(sources_[record].importToPreprocessor ? "1 = import "
                                                                 : "0 = do NOT import ") +
               what + " to preprocessor\n";
    };
    const s_SourceRecord& p = sources_[kPressure];
    if (p.source >= 1 && p.source <= 3) {
        static const char* const from[] = {"", "generic", "SEEP2D", "SEEPW"};
        out += FormatText("%d = import pressures from %s file\n", p.source, from[p.source]);
        out += p.fileName + "\n" + importLine(kPressure, "pressures");
    } else {
        out += "0 = do NOT import pressures from file\n";
    }
    const struct {
        int record;
        const char* what;
    } others[] = {{kRSubU, "r-sub-u values"}, {kStrength, "strength values"}};
    for (const auto& o : others) {
        const s_SourceRecord& r = sources_[o.record];
        if (r.source == 1)
            out += std::string("1 = import ") + o.what + " from file\n" + r.fileName + "\n" +
                   importLine(o.record, o.what);
        else
            out += std::string("0 = do NOT import ") + o.what + " from file\n";
    }
    return Put(file, out);
}

bool Cpp_InterpolationData::ReadExternalSource(std::FILE* input, int record) {
    auto fail = [] {
        ShowErrorMessage("Interpolation Data Error", "Unable to read data from input file.");
        return false;
    };
    s_InputLineType option;
    option.maxValues = 0;
    if (!ReadNumberLine(input, option) || option.numValues != 1) return fail();
    s_SourceRecord& r = sources_[record];
    const int value = TruncateToInt(option.values[0]);
    if (value == 0) {
        r = s_SourceRecord();
        r.source = 0;
        return true;
    }
    std::string name;
    if (!ReadPhysicalLine(input, name)) return fail();
    s_InputLineType import;
    import.maxValues = 0;
    if (!ReadNumberLine(input, import) || import.numValues != 1) return fail();
    // Pressures come from a generic, SEEP2D or SEEPW file (1 to 3), the other kinds from a
    // generic file only: another number is refused, and the record names no file, as it is
    // written back.
    if (value < 0 || value > (record == kPressure ? 3 : 1)) {
        r = s_SourceRecord();
        r.source = 0;
        fail();
        return true;
    }
    r.source = value;
    r.fileName = name;
    r.importToPreprocessor = std::trunc(import.values[0]) != 0.0;
    return true;
}

bool Cpp_InterpolationData::CheckExternalFileSources(std::FILE* input) {
    for (int record : {kPressure, kRSubU, kStrength})
        if (!ReadExternalSource(input, record)) return false;
    return true;
}

bool Cpp_InterpolationData::ReadSourceFile(int record, std::FILE* echo, WindowHandle parent,
                                           int onlyKind) {
    const s_SourceRecord& r = sources_[record];
    MarkAllPointsOld();
    const bool echoFlag = echo != nullptr;
    bool ok = false;
    if (r.source == 2)
        ok = ReadSeep2dFile(r.fileName, echo, echoFlag, parent);
    else if (r.source == 3)
        ok = ReadSeepwFile(r.fileName, echo, echoFlag, parent);
    else
        ok = ReadGenericFile(r.fileName, echo, echoFlag, parent, onlyKind);
    MarkNewPointsImported();
    return ok;
}

bool Cpp_InterpolationData::ReadKindFromChosenFile(int kind, const s_SourceRecord& before) {
    const int record = RecordOfKind(kind);
    const s_SourceRecord& r = sources_[record];
    // Pressures, r-sub-u values and strengths are the kinds a point file brings in.
    if (kind < 1 || kind > 3 || !r.importToPreprocessor || !KindFromFile(kind)) return false;
    // The kind's data sets wait aside, in their places, until the file is read.
    std::vector<std::pair<std::size_t, std::unique_ptr<Cpp_InterpolationDataSet>>> kept;
    kept.reserve(sets_.size());
    for (std::size_t i = 0; i < sets_.size(); ++i)
        if (sets_[i]->Kind() == kind) kept.emplace_back(i, nullptr);
    for (auto& [place, set] : kept) set = std::move(sets_[place]);
    std::erase(sets_, nullptr);
    try {
        // Its messages are shown as those of a file's reading are.
        Cpp_DataErrorOutput::OpenErrorLog();
        BeginPointFileReports();
        ReadSourceFile(record, nullptr, nullptr, kind);
        Cpp_DataErrorOutput::CloseErrorLog();
        if (!ErrorLogMessages().empty()) Cpp_DataErrorOutput::DisplayErrorLog(nullptr, false);
        // Only the kind's new data sets are triangulated: the others stay as they were.
        bool triangulated = true;
        for (const auto& set : sets_) {
            if (set->Kind() != kind) continue;
            NamingPointFile(set->PointFile(), [&] {
                set->RebuildVertices(0);
                triangulated = triangulated && set->Triangulate(stage_, nullptr);
            });
        }
        for (const auto& set : sets_)
            if (set->Kind() == kind)
                NamingPointFile(set->PointFile(), [&] { set->ComputeBoundary(); });
    } catch (...) {
        const bool outOfMemory = HandlingPointsOutOfMemory();
        const auto file = PointFileOutOfMemory();
        Cpp_DataErrorOutput::CloseErrorLog();
        // What the file brought is freed first; the kind's data sets and its record come back.
        DeleteDataSetsOfKind(kind);
        for (auto& [place, set] : kept)
            sets_.insert(sets_.begin() + static_cast<std::ptrdiff_t>(place), std::move(set));
        const std::string name = r.fileName;
        sources_[record] = before;
        if (!outOfMemory) throw;
        ShowErrorMessage("Error", "Not enough memory to read " +
                                      (file ? *file : PointFilePath(name)).string());
    }
    return true;
}

bool Cpp_InterpolationData::ImportExternalFiles(std::FILE* echo, WindowHandle parent) {
    const char* const caption = "Import pressure interpolation values?";
    bool ok = true;
    // A file the INT block read in this opening is not read again: its points are here.
    std::vector<std::string> genericRead;
    for (const s_SourceRecord& r : sources_)
        if (r.readAtOpen && r.source == 1) genericRead.push_back(r.fileName);
    auto readGeneric = [&](int record) {
        // Every kind of a generic file comes in one reading.
        const std::string& name = sources_[record].fileName;
        if (!name.empty() &&
            std::find(genericRead.begin(), genericRead.end(), name) != genericRead.end())
            return true;
        genericRead.push_back(name);
        return ReadSourceFile(record, echo, parent, 0);
    };
    const s_SourceRecord& p = sources_[kPressure];
    if (p.importToPreprocessor && p.source >= 1 && p.source <= 3 && !p.readAtOpen) {
        std::string text;
        if (p.source == 1)
            text =
                p.fileName.empty()
                    ? "Pressure values for pore water pressure interpolation are to be read from "
                      "an un-named generic file.  Do you want to attempt to read the data into "
                      "the preprocessor now?"
                    : "Pressure values for pore water pressure interpolation are to be read from "
                      "a generic file named " +
                          p.fileName +
                          ".  Do you want to attempt to read the data into the preprocessor now?";
        else if (!p.fileName.empty())
            text = std::string("Pressure values for pore water pressure interpolation are to be "
                               "read from a file created by ") +
                   (p.source == 2 ? "GMS/SEEP2D" : "SEEP/W") + ".  The file to be read is named " +
                   p.fileName +
                   ".  Do you want to attempt to read the data into the preprocessor now?";
        else
            text =
                "Pressure values for pore water pressure interpolation are to be read from a "
                "file created by GMS/SEEP2D.  The name of the file is not desiganted =- you will "
                "eb prompted for a filename.  Do you want to attempt to read the data into the "
                "preprocessor now?";
        if (AskYesNoOnMainWindowEx(caption, text, true))
            ok = (p.source == 1 ? readGeneric(kPressure)
                                : ReadSourceFile(kPressure, echo, parent, 0)) &&
                 ok;
    }
    const struct {
        int record;
        const char* values;
    } others[] = {{kRSubU, "pore pressure coefficient (r-sub-u)"},
                  {kStrength, "undrained strength"}};
    for (const auto& o : others) {
        const s_SourceRecord& r = sources_[o.record];
        if (!r.importToPreprocessor || r.source != 1 || r.readAtOpen) continue;
        if (!r.fileName.empty() &&
            std::find(genericRead.begin(), genericRead.end(), r.fileName) != genericRead.end())
            continue;
        const std::string text =
            r.fileName.empty()
                ? std::string("Values for ") + o.values +
                      " interpolation are to be read from an un-named file.  Do you want to "
                      "attempt to read the data into the preprocessor now?"
                : std::string("Values for ") + o.values +
                      " interpolation are to be read from a file named " + r.fileName +
                      ".  Do you want to attempt to read the data into the preprocessor now?";
        if (AskYesNoOnMainWindowEx(caption, text, true)) ok = readGeneric(o.record) && ok;
    }
    for (s_SourceRecord& r : sources_) r.readAtOpen = false;
    return ok;
}
