/*
 * Decides whether a font file's bytes may go to the rasteriser, by following the offsets and
 * counts stored in them and testing each range before it is read. Check, at the end, validates the
 * table directory first, then the fixed fields of the needed tables, and hands those tables to the
 * helpers for the character map, the outlines and the kerning. That order matters: later steps
 * read fields against the whole file because earlier ones proved that the tables fit in it. The
 * helpers share no state but the Reader over the caller's bytes. A fault anywhere is thrown as
 * Damaged and ends the check; Check turns it into the result's reason.
 */
#include "platform/ui/draw/FontFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace cr {
namespace {

// A fault found in the file; caught by Check, never let out of this file.
struct Damaged {
    // Becomes FontFileCheck::reason; a fault inside a glyph first gets the glyph's number put
    // before it.
    std::string reason;
};

// One table of the directory: where it lies in the file, bytes.
struct Table {
    // The file stores both as 32-bit values. They are held in 64 bits so that offset + length, and
    // the sums built on them, cannot wrap round to a small number that would pass a range test.
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Big-endian reads of the file, each checked against a byte range [begin, end) of it: a table,
// or the file itself.
class Reader {
public:
    // Keeps a reference, not a copy: the vector must outlive the Reader and stay unchanged while
    // it is used.
    explicit Reader(const std::vector<unsigned char>& data) : data_(data) {}

    std::uint64_t size() const { return data_.size(); }
    // The byte at `at`, which the caller has checked.
    std::uint8_t At(std::uint64_t at) const { return data_[at]; }
    // Throws unless [at, at + count) lies inside [0, end) and inside the file.
    // `what` is only made into a message when the range is wrong: the check reads every glyph.
    void Need(std::uint64_t at, std::uint64_t count, std::uint64_t end, const char* what) const {
        // The order of the tests matters: `at > end` comes first so that `end - at` cannot wrap
        // below zero, and comparing `count` with the room left avoids the sum at + count. With at
        // 10, count 4 and end 12 there are 2 bytes left, so it throws. A table that ends exactly
        // at the end of the file is reported as "the file".
        if (at > end || count > end - at || end > data_.size()) {
            throw Damaged{std::string(what) + " runs past the end of " +
                          (end == data_.size() ? "the file" : "its table")};
        }
    }
    std::uint32_t U8(std::uint64_t at, std::uint64_t end, const char* what) const {
        Need(at, 1, end, what);
        return data_[at];
    }
    std::uint32_t U16(std::uint64_t at, std::uint64_t end, const char* what) const {
        Need(at, 2, end, what);
        return static_cast<std::uint32_t>(data_[at] << 8 | data_[at + 1]);
    }
    std::int32_t S16(std::uint64_t at, std::uint64_t end, const char* what) const {
        // Goes through a 16-bit signed type so that the top bit becomes the sign: bytes FF FF read
        // as -1, not 65535. The contour count of a composite glyph depends on this.
        return static_cast<std::int16_t>(U16(at, end, what));
    }
    std::uint32_t U32(std::uint64_t at, std::uint64_t end, const char* what) const {
        Need(at, 4, end, what);
        // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would
        // not fit a signed int.
        return static_cast<std::uint32_t>(data_[at]) << 24 | static_cast<std::uint32_t>(data_[at + 1]) << 16 |
               static_cast<std::uint32_t>(data_[at + 2]) << 8 | data_[at + 3];
    }

private:
    const std::vector<unsigned char>& data_;
};

// "table 'glyf'"; a damaged tag's bytes that are not printable show as "?".
std::string Quoted(const char* tag) {
    std::string name(tag);
    for (char& c : name) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test, so they
        // become "?" as well.
        c = c >= 0x20 && c < 0x7f ? c : '?';
    }
    return "table '" + name + "'";
}

// The face's first table of `tag`, as the rasteriser finds it; none when the face has none.
std::optional<Table> FindTable(const Reader& file, std::uint64_t face, const char* tag) {
    const std::uint64_t count = file.U16(face + 4, file.size(), "the table directory");
    // Proves the whole directory at once, a 12-byte header and 16 bytes a record, which is what
    // lets the loop use the unchecked At. Ten tables need 12 + 160 = 172 bytes.
    file.Need(face + 12, 16 * count, file.size(), "the table directory");
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t record = face + 12 + 16 * i;
        // The tag's characters are cast because char may be signed while the file's bytes are not.
        // `tag` must have at least four characters.
        if (file.At(record) == static_cast<unsigned char>(tag[0]) &&
            file.At(record + 1) == static_cast<unsigned char>(tag[1]) &&
            file.At(record + 2) == static_cast<unsigned char>(tag[2]) &&
            file.At(record + 3) == static_cast<unsigned char>(tag[3])) {
            return Table{file.U32(record + 8, file.size(), "the table directory"),
                         file.U32(record + 12, file.size(), "the table directory")};
        }
    }
    return std::nullopt;
}

// Finds a table the face cannot do without, and throws when it is absent or too short. `minLength`
// covers the fields read at fixed places; it is 0 for tables whose needed size follows from values
// in other tables, which the caller tests later.
Table Required(const Reader& file, std::uint64_t face, const char* tag, std::uint64_t minLength) {
    std::optional<Table> table = FindTable(file, face, tag);
    if (!table) {
        throw Damaged{"the font has no " + Quoted(tag)};
    }
    if (table->length < minLength) {
        throw Damaged{Quoted(tag) + " is " + std::to_string(table->length) + " bytes, shorter than its " +
                      std::to_string(minLength) + " bytes of fields"};
    }
    return *table;
}

// The character map the rasteriser picks: the last Unicode one of the 'cmap' directory.
void CheckCharacterMap(const Reader& file, const Table& cmap) {
    const std::uint64_t end = cmap.offset + cmap.length;
    const std::uint64_t count = file.U16(cmap.offset + 2, end, "the character map directory");
    std::optional<std::uint64_t> chosen;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t record = cmap.offset + 4 + 8 * i;
        const std::uint32_t platform = file.U16(record, end, "the character map directory");
        const std::uint32_t encoding = file.U16(record + 2, end, "the character map directory");
        // Unicode (0), or Microsoft's Unicode BMP (3, 1) and full (3, 10).
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            // There is no break, so a later matching record replaces an earlier one. The offset
            // counts from the start of 'cmap', not of the file.
            chosen = cmap.offset + file.U32(record + 4, end, "the character map directory");
        }
    }
    if (!chosen) {
        throw Damaged{"the font has no Unicode character map"};
    }
    const std::uint64_t map = *chosen;
    const std::uint32_t format = file.U16(map, end, "the character map");
    std::uint64_t length = 0;
    // The older formats keep a 16-bit length at byte 2; formats 12 and 13 keep a 32-bit one at
    // byte 4.
    if (format == 0 || format == 4 || format == 6) {
        length = file.U16(map + 2, end, "the character map");
    } else if (format == 12 || format == 13) {
        length = file.U32(map + 4, end, "the character map");
    } else {
        throw Damaged{"the character map's format " + std::to_string(format) + " is not read"};
    }
    // From here on the map's own stated length is the limit, not the end of 'cmap', so a map that
    // understates its length fails even if the bytes after it exist.
    file.Need(map, length, end, "the character map");
    const std::uint64_t mapEnd = map + length;
    if (format == 0) {
        return; // the rasteriser reads only below the length
    }
    if (format == 6) {
        const std::uint64_t entries = file.U16(map + 8, mapEnd, "the character map");
        file.Need(map + 10, 2 * entries, mapEnd, "the character map's glyphs");
        return;
    }
    if (format == 12 || format == 13) {
        const std::uint64_t groups = file.U32(map + 12, mapEnd, "the character map");
        // A 16-byte header, then 12 bytes a group. The count is a full 32-bit value, so the
        // product needs the 64-bit type.
        file.Need(map + 16, 12 * groups, mapEnd, "the character map's groups");
        return;
    }
    // Format 4: segments searched with the stored search fields, which must stay inside them.
    const std::uint64_t segments = file.U16(map + 6, mapEnd, "the character map") >> 1;
    std::uint64_t searchRange = file.U16(map + 8, mapEnd, "the character map") >> 1;
    std::uint64_t entrySelector = file.U16(map + 10, mapEnd, "the character map");
    const std::uint64_t rangeShift = file.U16(map + 12, mapEnd, "the character map") >> 1;
    file.Need(map + 14, 8 * segments + 2, mapEnd, "the character map's segments");
    // Tested before the walk below: the search may start at segment `rangeShift`, so that must
    // exist, and the limit on `entrySelector` bounds the number of halvings.
    if (segments == 0 || rangeShift >= segments || entrySelector > 16) {
        throw Damaged{"the character map's search fields do not fit its segments"};
    }
    std::uint64_t item = rangeShift; // the farthest the search can go
    // Adds up the steps as if each comparison moved the search forward. For 39 segments, stored
    // fields of 64, 5 and 14 give searchRange 32 and rangeShift 7; the walk adds 16, 8, 4, 2 and 1
    // and ends at 38, the last segment. One step further would be refused.
    for (; entrySelector > 0; --entrySelector) {
        searchRange >>= 1;
        item += searchRange;
    }
    if (item >= segments) {
        throw Damaged{"the character map's search fields do not fit its segments"};
    }
    // The arrays follow one another, 2 bytes a segment: ends, 2 bytes of padding, starts, deltas,
    // range offsets. So the range offsets begin three arrays and the padding after `ends`, at 6 *
    // segments + 2.
    const std::uint64_t ends = map + 14;
    const std::uint64_t starts = ends + 2 * segments + 2;
    const std::uint64_t rangeOffsets = ends + 6 * segments + 2;
    for (std::uint64_t s = 0; s < segments; ++s) {
        const std::uint32_t last = file.U16(ends + 2 * s, mapEnd, "the character map");
        const std::uint32_t first = file.U16(starts + 2 * s, mapEnd, "the character map");
        const std::uint32_t offset = file.U16(rangeOffsets + 2 * s, mapEnd, "the character map");
        // An offset of 0 means the glyph comes from the delta alone, with no array read. Otherwise
        // the offset counts from its own position in the file; a segment from 65 to 90 then reads
        // 26 entries, 52 bytes.
        if (offset != 0 && first <= last) {
            file.Need(rangeOffsets + 2 * s + offset, 2 * (static_cast<std::uint64_t>(last - first) + 1), mapEnd,
                      "the character map's glyph array");
        }
    }
}

// A simple glyph's outline: contour ends, instructions, flags and coordinates within the glyph.
void CheckSimpleGlyph(const Reader& file, std::uint64_t glyph, std::uint64_t end, std::uint64_t contours) {
    const std::uint64_t endPoints = glyph + 10;
    std::uint64_t points = 0;
    for (std::uint64_t c = 0; c < contours; ++c) {
        const std::uint64_t last = file.U16(endPoints + 2 * c, end, "a glyph's contours");
        // `points` is one past the previous contour's last point, so each contour must hold at
        // least one point. After a contour ending at point 3, the next may end at 4 or later.
        if (c > 0 && last < points) {
            throw Damaged{"a glyph's contours do not follow each other"};
        }
        points = last + 1;
    }
    const std::uint64_t instructions = file.U16(endPoints + 2 * contours, end, "a glyph's instructions");
    std::uint64_t at = endPoints + 2 * contours + 2 + instructions;
    file.Need(endPoints, at - endPoints, end, "a glyph's instructions");
    // At most 65536 entries, because a contour's last point is a 16-bit number.
    std::vector<std::uint8_t> flags(points);
    for (std::uint64_t i = 0; i < points;) {
        file.Need(at, 1, end, "a glyph's flags");
        const std::uint8_t flag = file.At(at++);
        std::uint64_t repeats = 0;
        if (flag & 8) {
            file.Need(at, 1, end, "a glyph's flags");
            repeats = file.At(at++);
        }
        // One stored flag stands for itself and `repeats` more points. Repeats beyond the last
        // point are dropped, so `flags` is never written past its end.
        for (flags[i++] = flag; repeats > 0 && i < points; --repeats) {
            flags[i++] = flag;
        }
    }
    std::uint64_t coordinates = 0;
    for (std::uint8_t flag : flags) {
        // Bit 2 makes the x step one byte; without it, bit 16 means no byte is stored, and
        // otherwise it takes two. Bits 4 and 32 do the same for y. A flag of 1 therefore costs 4
        // bytes, and a flag of 51 (1 + 2 + 16 + 32) costs one.
        coordinates += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
        coordinates += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
    }
    file.Need(at, coordinates, end, "a glyph's coordinates");
    // A contour that starts off the curve takes its next point too: the last point cannot.
    const std::uint64_t lastStart = contours > 1 ? file.U16(endPoints + 2 * (contours - 2), end, "") + 1 : 0;
    if (points > 0 && lastStart == points - 1 && !(flags[lastStart] & 1)) {
        throw Damaged{"a glyph's last contour is a lone control point"};
    }
}

// A composite glyph's parts: each placed by offsets, within the glyph. Returns the parts' glyphs.
std::vector<std::uint32_t> CompositeParts(const Reader& file, std::uint64_t glyph, std::uint64_t end) {
    std::vector<std::uint32_t> parts;
    std::uint64_t at = glyph + 10;
    for (bool more = true; more;) {
        const std::uint32_t flags = file.U16(at, end, "a composite glyph");
        parts.push_back(file.U16(at + 2, end, "a composite glyph"));
        if (!(flags & 2)) {
            throw Damaged{"a composite glyph places a part by points, which is not read"};
        }
        // Flags and glyph index take 4 bytes, then two offsets as words or bytes, then a scale of
        // one, two or four 2-byte numbers. Flags of 11 (1 + 2 + 8) give 4 + 4 + 2 = 10 bytes.
        at += 4 + ((flags & 1) ? 4 : 2);
        at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
        // Also what ends the loop on bad data: `at` grows by at least 6 each round and must stay
        // within the glyph.
        file.Need(glyph, at - glyph, end, "a composite glyph");
        more = (flags & 32) != 0;
    }
    return parts;
}

// Works in two passes. The first checks each glyph's own bytes and notes the parts of composite
// ones; the second walks those parts for loops and depth, which needs the parts of all glyphs to
// be known.
void CheckGlyphs(const Reader& file, const Table& loca, const Table& glyf, std::uint32_t locaFormat,
                 std::uint32_t glyphs) {
    const std::uint64_t entry = locaFormat == 0 ? 2 : 4;
    // One entry more than there are glyphs, since a glyph ends where the next begins. Three glyphs
    // in the short format need 4 entries, 8 bytes.
    file.Need(loca.offset, entry * (static_cast<std::uint64_t>(glyphs) + 1), loca.offset + loca.length,
              Quoted("loca").c_str());
    auto location = [&](std::uint64_t i) -> std::uint64_t {
        // The short format stores half the byte position: a stored 150 means byte 300 of 'glyf'.
        return locaFormat == 0 ? 2 * static_cast<std::uint64_t>(file.U16(loca.offset + 2 * i, file.size(), ""))
                               : file.U32(loca.offset + 4 * i, file.size(), "");
    };
    std::vector<std::vector<std::uint32_t>> parts(glyphs);
    for (std::uint32_t i = 0; i < glyphs; ++i) {
        const std::uint64_t from = location(i);
        const std::uint64_t to = location(i + 1);
        // With `from <= to <= glyf.length`, and 'glyf' known to lie in the file, the glyph's range
        // does too.
        if (to < from || to > glyf.length) {
            throw Damaged{"glyph " + std::to_string(i) + " lies outside " + Quoted("glyf")};
        }
        if (from == to) {
            continue; // an empty glyph
        }
        const std::uint64_t glyph = glyf.offset + from;
        const std::uint64_t end = glyf.offset + to;
        try {
            file.Need(glyph, 10, end, "its header");
            const std::int32_t contours = file.S16(glyph, end, "");
            // A count of zero passes with its header alone, as there is no outline to follow.
            if (contours > 0) {
                CheckSimpleGlyph(file, glyph, end, static_cast<std::uint64_t>(contours));
            } else if (contours < 0) {
                parts[i] = CompositeParts(file, glyph, end);
            }
        } catch (const Damaged& damaged) {
            throw Damaged{"glyph " + std::to_string(i) + ": " + damaged.reason};
        }
    }
    // Composite glyphs are drawn part by part, recursively: no loops, and not too deep.
    constexpr int kMaxDepth = 16;
    // A finished glyph holds its depth, 1 for one without parts and 2 for a composite of such
    // glyphs. Finished glyphs are not walked again, so parts shared by many composites cost
    // little.
    std::vector<int> depth(glyphs, -1); // -1 not yet seen, 0 on the path being walked
    for (std::uint32_t root = 0; root < glyphs; ++root) {
        if (depth[root] >= 0 || parts[root].empty()) {
            continue;
        }
        // Depth-first with an explicit stack: (glyph, next part).
        std::vector<std::pair<std::uint32_t, std::size_t>> stack{{root, 0}};
        depth[root] = 0;
        while (!stack.empty()) {
            // These are references into the stack's top entry; pop_back and emplace_back below
            // invalidate them, so they must not be used after either call.
            auto& [glyph, next] = stack.back();
            if (next == parts[glyph].size()) {
                int deepest = 1;
                for (std::uint32_t part : parts[glyph]) {
                    if (part < glyphs) {
                        deepest = std::max(deepest, depth[part] + 1);
                    }
                }
                // All parts within the face have their depth by now. A depth of 16 passes and 17
                // is refused.
                if (deepest > kMaxDepth) {
                    throw Damaged{"glyph " + std::to_string(glyph) + " nests its parts deeper than " +
                                  std::to_string(kMaxDepth)};
                }
                depth[glyph] = deepest;
                stack.pop_back();
                continue;
            }
            const std::uint32_t part = parts[glyph][next++];
            if (part >= glyphs) {
                continue; // drawn as nothing
            }
            // 0 marks a glyph still open on the stack, so meeting one again closes a loop, however
            // many glyphs lie between.
            if (depth[part] == 0) {
                throw Damaged{"glyph " + std::to_string(glyph) + " is a part of itself"};
            }
            if (depth[part] < 0) {
                depth[part] = parts[part].empty() ? 1 : 0;
                if (!parts[part].empty()) {
                    stack.emplace_back(part, 0);
                }
            }
        }
    }
}

// A coverage table of 'GPOS': returns one more than the largest coverage index it can give.
std::uint64_t CheckCoverage(const Reader& file, std::uint64_t at, std::uint64_t end) {
    const std::uint32_t format = file.U16(at, end, "a kerning coverage");
    if (format != 1 && format != 2) {
        return 0; // not read further
    }
    const std::uint64_t count = file.U16(at + 2, end, "a kerning coverage");
    if (format == 1) {
        file.Need(at + 4, 2 * count, end, "a kerning coverage");
        return count;
    }
    file.Need(at + 4, 6 * count, end, "a kerning coverage");
    std::uint64_t largest = 0;
    for (std::uint64_t r = 0; r < count; ++r) {
        const std::uint64_t record = at + 4 + 6 * r;
        const std::uint32_t first = file.U16(record, end, "");
        const std::uint32_t last = file.U16(record + 2, end, "");
        if (first <= last) {
            // A range gives its first glyph the stored index and counts up from there. Glyphs 10
            // to 14 starting at index 3 give 3 to 7, so the result is 8.
            largest = std::max<std::uint64_t>(largest, file.U16(record + 4, end, "") + (last - first) + 1);
        }
    }
    return largest;
}

// Format 1 has 2 bytes a glyph after a 6-byte header; format 2 has 6 bytes a range after a 4-byte
// header. Other formats pass with only the format number read.
void CheckClasses(const Reader& file, std::uint64_t at, std::uint64_t end) {
    const std::uint32_t format = file.U16(at, end, "a kerning class table");
    if (format == 1) {
        file.Need(at + 6, 2 * static_cast<std::uint64_t>(file.U16(at + 4, end, "a kerning class table")), end,
                  "a kerning class table");
    } else if (format == 2) {
        file.Need(at + 4, 6 * static_cast<std::uint64_t>(file.U16(at + 2, end, "a kerning class table")), end,
                  "a kerning class table");
    }
}

// The pair kerning of 'GPOS' the rasteriser reads: lookups of type 2, formats 1 and 2.
void CheckPositioning(const Reader& file, const Table& gpos) {
    const std::uint64_t end = gpos.offset + gpos.length;
    const std::uint64_t g = gpos.offset;
    if (file.U16(g, end, Quoted("GPOS").c_str()) != 1 || file.U16(g + 2, end, Quoted("GPOS").c_str()) != 0) {
        return; // another version: not read
    }
    const std::uint64_t list = g + file.U16(g + 8, end, Quoted("GPOS").c_str());
    const std::uint64_t lookups = file.U16(list, end, "the kerning lookups");
    for (std::uint64_t l = 0; l < lookups; ++l) {
        const std::uint64_t lookup = list + file.U16(list + 2 + 2 * l, end, "the kerning lookups");
        const std::uint32_t type = file.U16(lookup, end, "a kerning lookup");
        const std::uint64_t subtables = file.U16(lookup + 4, end, "a kerning lookup");
        if (type != 2) {
            continue;
        }
        for (std::uint64_t s = 0; s < subtables; ++s) {
            const std::uint64_t table = lookup + file.U16(lookup + 6 + 2 * s, end, "a kerning lookup");
            // Covers the fixed fields of both formats, the last being the second class count at
            // byte 14.
            file.Need(table, 16, end, "a kerning subtable");
            const std::uint32_t format = file.U16(table, end, "");
            const std::uint64_t coverageEnd = CheckCoverage(file, table + file.U16(table + 2, end, ""), end);
            // Only the first glyph's advance (4) and nothing for the second: one 2-byte value a
            // pair. The sizes below rest on this, 4 bytes for a glyph with its value and 2 for a
            // class pair.
            if (file.U16(table + 4, end, "") != 4 || file.U16(table + 6, end, "") != 0) {
                continue; // value formats not read
            }
            if (format == 1) {
                const std::uint64_t sets = file.U16(table + 8, end, "");
                // Each offset the coverage can name is read, and the count of the set it points to.
                file.Need(table + 10, 2 * coverageEnd, end, "a kerning subtable's pair sets");
                for (std::uint64_t c = 0; c < coverageEnd; ++c) {
                    const std::uint64_t set = table + file.U16(table + 10 + 2 * c, end, "");
                    const std::uint64_t pairs = file.U16(set, end, "a kerning pair set");
                    if (c < sets) {
                        file.Need(set + 2, 4 * pairs, end, "a kerning pair set");
                    }
                }
            } else if (format == 2) {
                CheckClasses(file, table + file.U16(table + 8, end, ""), end);
                CheckClasses(file, table + file.U16(table + 10, end, ""), end);
                const std::uint64_t classes1 = file.U16(table + 12, end, "");
                const std::uint64_t classes2 = file.U16(table + 14, end, "");
                // Two counts of 65535 give over 8 billion bytes, more than 32 bits hold; the
                // 64-bit counts keep the product exact.
                file.Need(table + 16, 2 * classes1 * classes2, end, "a kerning subtable's class pairs");
            }
        }
    }
}

// The first subtable of 'kern', when it is the horizontal one the rasteriser reads.
void CheckKerning(const Reader& file, const Table& kern) {
    const std::uint64_t end = kern.offset + kern.length;
    if (file.U16(kern.offset + 2, end, Quoted("kern").c_str()) < 1) {
        return;
    }
    if (file.U16(kern.offset + 8, end, Quoted("kern").c_str()) != 1) {
        return;
    }
    const std::uint64_t pairs = file.U16(kern.offset + 10, end, Quoted("kern").c_str());
    // The pairs begin 18 bytes into the table and take 6 bytes each: two glyph numbers and a
    // value.
    file.Need(kern.offset + 18, 6 * pairs, end, "the kerning pairs");
}

} // namespace

// `ok` is set last, so after any Damaged the result keeps ok false and glyphCount 0, with the
// reason filled in. Other exceptions, such as a failed allocation, pass on to the caller.
FontFileCheck FontFileCheck::Check(const std::vector<unsigned char>& data) {
    FontFileCheck result;
    try {
        if (data.size() > kMaxFileBytes) {
            throw Damaged{"the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB"};
        }
        const Reader file(data);
        std::uint64_t face = 0;
        const std::uint32_t tag = file.U32(0, file.size(), "the font's header");
        if (tag == 0x74746366) { // "ttcf": a collection; its first face is drawn
            face = file.U32(12, file.size(), "the collection's header");
        }
        const std::uint32_t version = file.U32(face, file.size(), "the font's header");
        if (version == 0x4F54544F) { // "OTTO"
            throw Damaged{"the font has PostScript (CFF) outlines; the interface takes TrueType outlines"};
        }
        if (version != 0x00010000 && version != 0x74727565 && version != 0x31000000) { // 1.0, "true", "1"
            throw Damaged{"not a TrueType font"};
        }
        const std::uint64_t tables = file.U16(face + 4, file.size(), "the table directory");
        file.Need(face + 12, 16 * tables, file.size(), "the table directory");
        for (std::uint64_t i = 0; i < tables; ++i) {
            const std::uint64_t record = face + 12 + 16 * i;
            const char name[5] = {static_cast<char>(file.At(record)), static_cast<char>(file.At(record + 1)),
                                  static_cast<char>(file.At(record + 2)), static_cast<char>(file.At(record + 3)), 0};
            // Applies to all tables in the directory, even ones not looked at later, so one bad
            // record refuses the face. The reads below that use the file's size as their limit
            // depend on it.
            file.Need(file.U32(record + 8, file.size(), ""), file.U32(record + 12, file.size(), ""), file.size(),
                      Quoted(name).c_str());
        }
        const Table cmap = Required(file, face, "cmap", 4);
        const Table head = Required(file, face, "head", 54);
        const Table hhea = Required(file, face, "hhea", 36);
        const Table hmtx = Required(file, face, "hmtx", 0);
        const Table maxp = Required(file, face, "maxp", 6);
        const Table loca = Required(file, face, "loca", 0);
        const Table glyf = Required(file, face, "glyf", 0);

        const std::uint32_t unitsPerEm = file.U16(head.offset + 18, file.size(), "");
        if (unitsPerEm < 16 || unitsPerEm > 16384) {
            throw Damaged{"its em square of " + std::to_string(unitsPerEm) + " units is outside 16 … 16384"};
        }
        const std::uint32_t locaFormat = file.U16(head.offset + 50, file.size(), "");
        if (locaFormat > 1) {
            throw Damaged{"its glyph locations have the unknown format " + std::to_string(locaFormat)};
        }
        const std::uint32_t glyphs = file.U16(maxp.offset + 4, file.size(), "");
        const std::uint64_t longMetrics = file.U16(hhea.offset + 34, file.size(), "");
        if (glyphs == 0 || longMetrics == 0) {
            throw Damaged{"the font has no glyphs or no glyph widths"};
        }
        // Glyphs beyond the full records store only a 2-byte side bearing. With 100 glyphs and 60
        // full records, 'hmtx' needs 4 * 60 + 2 * 40 = 320 bytes.
        const std::uint64_t shortMetrics = glyphs > longMetrics ? glyphs - longMetrics : 0;
        file.Need(hmtx.offset, 4 * std::min<std::uint64_t>(longMetrics, glyphs) + 2 * shortMetrics,
                  hmtx.offset + hmtx.length, Quoted("hmtx").c_str());

        CheckCharacterMap(file, cmap);
        CheckGlyphs(file, loca, glyf, locaFormat, glyphs);
        // Kerning is optional: a face without these tables passes, but damage found in one that is
        // present refuses the whole face.
        if (std::optional<Table> kern = FindTable(file, face, "kern")) {
            CheckKerning(file, *kern);
        }
        if (std::optional<Table> gpos = FindTable(file, face, "GPOS")) {
            CheckPositioning(file, *gpos);
        }
        result.glyphCount = static_cast<int>(glyphs);
        result.ok = true;
    } catch (const Damaged& damaged) {
        result.reason = damaged.reason;
    }
    return result;
}

} // namespace cr
