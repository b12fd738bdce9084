/*
 * Reads TrueType files, measures text with them and cuts them down to the glyphs a document uses.
 * A face is loaded whole into memory and parsed once. Measuring then works from the advances
 * gathered there, while subsetting goes back to the raw bytes. The library maps a face name and
 * style to a file name, searches the font folders for it and keeps the loaded face for later
 * calls, under a lock. Text lengths are summed in font units first and then turned into
 * thousandths of an inch.
 */
#include "qm/report/fonts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "qm/report/textcodec.h"

namespace qm::report {

namespace {

// Big-endian read with a bounds check. The other readers go through it, so a wrong offset in a
// damaged font ends in FontError and not in a read past the buffer.
std::uint16_t u16(const std::vector<std::uint8_t>& d, std::size_t at) {
    if (at + 2 > d.size()) throw FontError("font file is cut short");
    return std::uint16_t((d[at] << 8) | d[at + 1]);
}
// Same two bytes taken as two's complement: 0xFFFE gives -2.
std::int16_t s16(const std::vector<std::uint8_t>& d, std::size_t at) { return std::int16_t(u16(d, at)); }
std::uint32_t u32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return (std::uint32_t(u16(d, at)) << 16) | u16(d, at + 2);
}

// Unlike the readers, the two put functions check nothing: the caller must already have sized the
// buffer to hold the bytes at this place.
void put16(std::vector<std::uint8_t>& d, std::size_t at, std::uint16_t v) {
    d[at] = std::uint8_t(v >> 8);
    d[at + 1] = std::uint8_t(v);
}
void put32(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
    put16(d, at, std::uint16_t(v >> 16));
    put16(d, at + 2, std::uint16_t(v));
}
void append32(std::vector<std::uint8_t>& d, std::uint32_t v) {
    d.push_back(std::uint8_t(v >> 24));
    d.push_back(std::uint8_t(v >> 16));
    d.push_back(std::uint8_t(v >> 8));
    d.push_back(std::uint8_t(v));
}

// The offset counts from the start of the file, not from the table directory.
struct TableRef {
    std::uint32_t offset = 0, length = 0;
};

// Maps each four-character tag to its place in the file. The directory starts at byte 12 with 16
// bytes per table: tag, checksum, offset, length. The stored checksums are not compared.
std::map<std::string, TableRef> tableDirectory(const std::vector<std::uint8_t>& d) {
    std::uint32_t version = u32(d, 0);
    if (version != 0x00010000 && version != 0x74727565)  // 'true'
        throw FontError("not a TrueType font");
    std::map<std::string, TableRef> tables;
    int n = u16(d, 4);
    for (int i = 0; i < n; ++i) {
        std::size_t rec = 12 + std::size_t(i) * 16;
        if (rec + 16 > d.size()) throw FontError("font table directory is cut short");
        std::string tag(reinterpret_cast<const char*>(&d[rec]), 4);
        TableRef t{u32(d, rec + 8), u32(d, rec + 12)};
        // Checked here once, so that subset() can copy whole tables by offset and length without
        // testing them again. The sum is formed in size_t so that two large 32-bit values do not
        // wrap.
        if (std::size_t(t.offset) + t.length > d.size()) throw FontError("font table " + tag + " lies outside the file");
        tables[tag] = t;
    }
    return tables;
}

// Sums the bytes as big-endian 32-bit words, wrapping on overflow, with zeros in place of the
// bytes missing from the last word. The bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 =
// 0x06020304. A table therefore has the same sum with or without its zero padding.
std::uint32_t checksum(const std::uint8_t* p, std::size_t n) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; i += 4) {
        std::uint32_t w = 0;
        for (std::size_t k = 0; k < 4; ++k) w = (w << 8) | (i + k < n ? p[i + k] : 0);
        sum += w;
    }
    return sum;
}

std::string utf16beToUtf8(const std::vector<std::uint8_t>& d, std::size_t at, std::size_t len) {
    std::string out;
    // Stepping by whole pairs leaves out a last odd byte.
    for (std::size_t i = 0; i + 1 < len; i += 2) codec::appendUtf8(out, u16(d, at + i));
    return out;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError("cannot open font file " + path);
    std::unique_ptr<FontFace> f(new FontFace);
    f->path_ = path;
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    try {
        f->parse();
    } catch (const FontError& e) {
        // The parsing code does not know the file name, so the path is put in front of its message
        // here.
        throw FontError(path + ": " + e.what());
    }
    return f;
}

// Fills the fields from the font's tables. The order matters in places: the metrics of hhea come
// before OS/2, which replaces some of them, and the WinAnsi tables at the end need both the
// advances and the character map.
void FontFace::parse() {
    const auto& d = data_;
    auto tables = tableDirectory(d);
    auto need = [&](const char* tag) {
        auto it = tables.find(tag);
        if (it == tables.end()) throw FontError(std::string("font has no ") + tag + " table");
        return it->second;
    };

    TableRef head = need("head");
    upem_ = u16(d, head.offset + 18);
    // The unit conversions divide by this value, so zero cannot be let through.
    if (upem_ == 0) throw FontError("font has zero units per em");
    bbox_ = {s16(d, head.offset + 36), s16(d, head.offset + 38), s16(d, head.offset + 40), s16(d, head.offset + 42)};
    locFormat_ = s16(d, head.offset + 50);

    TableRef hhea = need("hhea");
    ascent_ = s16(d, hhea.offset + 4);
    descent_ = s16(d, hhea.offset + 6);
    lineGap_ = s16(d, hhea.offset + 8);
    numHMetrics_ = u16(d, hhea.offset + 34);

    numGlyphs_ = u16(d, need("maxp").offset + 4);

    TableRef hmtx = need("hmtx");
    // At least one entry must exist, because advance() falls back on the last one. Each entry
    // takes four bytes, the advance and then a side bearing, which is skipped.
    if (numHMetrics_ == 0 || std::size_t(numHMetrics_) * 4 > hmtx.length) throw FontError("bad hmtx table");
    advances_.resize(std::size_t(numHMetrics_));
    for (int i = 0; i < numHMetrics_; ++i) advances_[std::size_t(i)] = u16(d, hmtx.offset + std::size_t(i) * 4);

    // An estimate for fonts whose OS/2 table is absent or too old to give the height of capitals.
    // It uses the hhea ascent: 1854 gives 1297.
    capHeight_ = ascent_ * 7 / 10;
    if (auto os2 = tables.find("OS/2"); os2 != tables.end()) {
        std::size_t o = os2->second.offset;
        weightClass_ = u16(d, o + 4);
        // Text is placed by the ascent and descent the font gives for screen and print.
        ascent_ = u16(d, o + 74);
        // OS/2 stores this descent as a positive distance below the baseline, while the field
        // keeps the sign of hhea, negative below the baseline. 434 becomes -434.
        descent_ = -int(u16(d, o + 76));
        // The capital height came with version 2 of the table and takes bytes 88 and 89, hence the
        // length of 90.
        if (u16(d, o) >= 2 && os2->second.length >= 90) capHeight_ = s16(d, o + 88);
    }
    if (auto post = tables.find("post"); post != tables.end()) {
        std::size_t o = post->second.offset;
        // A signed 16.16 fixed-point number: 0xFFF40000 is -786432, which divided by 65536 gives
        // -12 degrees.
        italicAngle_ = double(std::int32_t(u32(d, o + 4))) / 65536.0;
        fixedPitch_ = u32(d, o + 12) != 0;
    }

    // cmap: the Unicode subtable, format 4 (BMP) or 12 (full range).
    TableRef cmap = need("cmap");
    // Each subtable record is 8 bytes: platform, encoding and an offset from the start of cmap.
    // The ranks prefer the full range to the BMP and, within each, the Windows platform. Rank 0
    // marks a subtable that cannot be used; at equal rank the first one found stays.
    int nsub = u16(d, cmap.offset + 2);
    std::size_t best = 0;
    int bestRank = 0;
    for (int i = 0; i < nsub; ++i) {
        std::size_t rec = cmap.offset + 4 + std::size_t(i) * 8;
        int platform = u16(d, rec), encoding = u16(d, rec + 2);
        std::size_t sub = cmap.offset + u32(d, rec + 4);
        int format = u16(d, sub);
        int rank = 0;
        if (platform == 3 && encoding == 10 && format == 12) rank = 4;
        else if (platform == 0 && format == 12) rank = 3;
        else if (platform == 3 && encoding == 1 && format == 4) rank = 2;
        else if (platform == 0 && format == 4) rank = 1;
        if (rank > bestRank) bestRank = rank, best = sub;
    }
    if (bestRank == 0) throw FontError("font has no Unicode cmap");
    if (u16(d, best) == 4) {
        // The header stores twice the number of segments. Four parallel arrays follow, with two
        // bytes of padding after the first. With 3 segments the ends start at best + 14, the
        // starts at best + 22, the deltas at best + 28 and the range offsets at best + 34.
        int segs = u16(d, best + 6) / 2;
        std::size_t ends = best + 14, starts = ends + std::size_t(segs) * 2 + 2;
        std::size_t deltas = starts + std::size_t(segs) * 2, ranges = deltas + std::size_t(segs) * 2;
        for (int s = 0; s < segs; ++s) {
            std::uint32_t end = u16(d, ends + std::size_t(s) * 2), start = u16(d, starts + std::size_t(s) * 2);
            std::uint16_t delta = u16(d, deltas + std::size_t(s) * 2);
            std::size_t rangeAt = ranges + std::size_t(s) * 2;
            std::uint16_t rangeOffset = u16(d, rangeAt);
            // 0xFFFF is left out because the closing segment of a format 4 table uses it as an end
            // mark, not as a character.
            for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
                std::uint16_t g;
                if (rangeOffset == 0) {
                    // The addition is meant to wrap at 16 bits. Character 0x41 with delta 0xFFE3
                    // (-29) gives glyph 36.
                    g = std::uint16_t(c + delta);
                } else {
                    // The range offset counts from the place where it is itself stored, so the
                    // address starts at rangeAt and not at the start of the array.
                    g = u16(d, rangeAt + rangeOffset + (c - start) * 2);
                    // Zero means that the character has no glyph, so the delta must not turn it
                    // into another number.
                    if (g) g = std::uint16_t(g + delta);
                }
                if (g) cmap_[c] = g;
            }
        }
    } else {
        // Format 12 has a 16-byte header and then groups of 12 bytes: first character, last
        // character and the glyph of the first. Glyphs run on with the characters, so a group from
        // 0x1F600 at glyph 500 gives 502 for 0x1F602.
        std::uint32_t groups = u32(d, best + 12);
        for (std::uint32_t i = 0; i < groups; ++i) {
            std::size_t g = best + 16 + std::size_t(i) * 12;
            std::uint32_t start = u32(d, g), end = u32(d, g + 4), gid = u32(d, g + 8);
            // The second condition ends the loop even if a damaged group ends at 0xFFFFFFFF, where
            // c <= end would hold for every value of c.
            for (std::uint32_t c = start; c <= end && c - start < 0x110000; ++c)
                cmap_[c] = std::uint16_t(gid + (c - start));
        }
    }

    // Names: family (1) and PostScript name (6), Windows Unicode preferred.
    if (auto name = tables.find("name"); name != tables.end()) {
        std::size_t o = name->second.offset;
        int count = u16(d, o + 2);
        std::size_t strings = o + u16(d, o + 4);
        for (int i = 0; i < count; ++i) {
            std::size_t rec = o + 6 + std::size_t(i) * 12;
            int platform = u16(d, rec), nameId = u16(d, rec + 6);
            std::size_t len = u16(d, rec + 8), off = strings + u16(d, rec + 10);
            // A bad name record is passed over and not treated as an error, since the font can be
            // used without it.
            if (off + len > d.size()) continue;
            std::string value;
            if (platform == 3 || platform == 0) value = utf16beToUtf8(d, off, len);
            else if (platform == 1) value.assign(reinterpret_cast<const char*>(&d[off]), len);
            else continue;
            // The first value found is taken, and a Windows record replaces whatever stands there.
            // The family name below follows the same rule.
            if (nameId == 6 && (psName_.empty() || platform == 3)) psName_ = value;
            if (nameId == 1 && (family_.empty() || platform == 3)) family_ = value;
        }
    }
    // A PostScript name holds no blanks or delimiters.
    std::erase_if(psName_, [](char c) { return c <= ' ' || std::strchr("[](){}<>/%", c) != nullptr; });
    if (psName_.empty()) psName_ = "Font";

    // Looks up each of the 256 WinAnsi codes once, so that measuring text needs only an array
    // access per character. A code without a glyph gets glyph 0 and its advance.
    for (int code = 0; code < 256; ++code) {
        std::uint32_t cp = codec::fromWinAnsi(std::uint8_t(code));
        std::uint16_t g = glyph(cp);
        winAnsiGlyph_[std::size_t(code)] = g;
        winAnsiAdvance_[std::size_t(code)] = advance(g);
    }
}

// Glyph 0 is the font's "missing character" glyph, so callers get a usable number for an unknown
// character too.
std::uint16_t FontFace::glyph(std::uint32_t codepoint) const {
    auto it = cmap_.find(codepoint);
    return it == cmap_.end() ? 0 : it->second;
}

// A font may list fewer advances than glyphs; the glyphs after the list share its last advance, as
// is usual in fixed-pitch fonts.
int FontFace::advance(std::uint16_t g) const {
    if (advances_.empty()) return 0;
    return g < advances_.size() ? advances_[g] : advances_.back();
}

// Builds a new font file with the outlines of the wanted glyphs and their components. Glyph
// numbers stay as they were: a dropped glyph keeps its loca entry but has length zero. That is why
// cmap, hmtx and the component references inside composite glyphs can be copied unchanged.
std::vector<std::uint8_t> FontFace::subset(const std::vector<std::uint16_t>& wanted) const {
    const auto& d = data_;
    auto tables = tableDirectory(d);
    TableRef loca = tables.at("loca"), glyf = tables.at("glyf");
    // Gives the place in the file and the length of a glyph's outline. A number beyond the font or
    // a range that makes no sense counts as an empty glyph.
    auto glyphRange = [&](std::uint32_t g) -> std::pair<std::uint32_t, std::uint32_t> {
        if (g >= std::uint32_t(numGlyphs_)) return {0, 0};
        std::uint32_t a, b;
        if (locFormat_ == 0) {
            // The short form stores half the offset: a stored 150 means byte 300. A glyph ends
            // where the next one begins, so the entry after it is read as well.
            a = std::uint32_t(u16(d, loca.offset + g * 2)) * 2;
            b = std::uint32_t(u16(d, loca.offset + g * 2 + 2)) * 2;
        } else {
            a = u32(d, loca.offset + g * 4);
            b = u32(d, loca.offset + g * 4 + 4);
        }
        if (b < a || glyf.offset + std::size_t(b) > d.size()) return {0, 0};
        return {glyf.offset + a, b - a};
    };

    // The glyphs to keep: notdef, the wanted ones, and the components of
    // composite glyphs, followed to any depth.
    std::set<std::uint16_t> keep{0};
    std::vector<std::uint16_t> todo(wanted.begin(), wanted.end());
    while (!todo.empty()) {
        std::uint16_t g = todo.back();
        todo.pop_back();
        // Glyph 0 is in the set from the start, so without the exception its components would not
        // be followed when it is asked for. The set also ends cycles between composites.
        if (!keep.insert(g).second && g != 0) continue;
        auto [at, len] = glyphRange(g);
        // The outline header is 10 bytes and begins with the number of contours, which is negative
        // for a composite glyph. Simple and empty glyphs have no components.
        if (len < 10 || s16(d, at) >= 0) continue;
        std::size_t p = at + 10;
        for (;;) {
            std::uint16_t flags = u16(d, p), comp = u16(d, p + 2);
            if (!keep.count(comp)) todo.push_back(comp);
            // Steps over one component record: flags and glyph number take 4 bytes, the two
            // arguments 4 as words or 2 as bytes, and an optional scale 2, 4 or 8. Flags 0x0023
            // advance by 8 and, through bit 0x0020, announce another component.
            p += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008) p += 2;
            else if (flags & 0x0040) p += 4;
            else if (flags & 0x0080) p += 8;
            if (!(flags & 0x0020)) break;
        }
    }

    std::vector<std::uint8_t> newGlyf, newLoca;
    for (int g = 0; g < numGlyphs_; ++g) {
        // The offset is written for every glyph, kept or not, before its bytes are added. Two
        // equal offsets in a row are what makes a dropped glyph empty.
        append32(newLoca, std::uint32_t(newGlyf.size()));
        if (!keep.count(std::uint16_t(g))) continue;
        auto [at, len] = glyphRange(std::uint32_t(g));
        newGlyf.insert(newGlyf.end(), d.begin() + at, d.begin() + at + len);
        while (newGlyf.size() % 4) newGlyf.push_back(0);
    }
    // One entry more than there are glyphs, giving the end of the last one.
    append32(newLoca, std::uint32_t(newGlyf.size()));

    // Tables a TrueType font program needs in a PDF, plus the cmap by which
    // viewers find the glyph of a character.
    static const char* kKeep[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    // The list is in byte order of the tags, capitals first, and the directory below is written in
    // the same order, because readers may search it by halving. Optional tables the font lacks are
    // skipped.
    for (const char* tag : kKeep) {
        std::vector<std::uint8_t> body;
        if (std::string(tag) == "glyf") {
            body = newGlyf;
        } else if (std::string(tag) == "loca") {
            body = newLoca;
        } else {
            auto it = tables.find(tag);
            if (it == tables.end()) continue;
            body.assign(d.begin() + it->second.offset, d.begin() + it->second.offset + it->second.length);
            if (std::string(tag) == "head") {
                if (body.size() < 54) throw FontError("bad head table");
                put32(body, 8, 0);     // checkSumAdjustment, set below
                put16(body, 50, 1);    // long loca offsets
            }
        }
        out.emplace_back(tag, std::move(body));
    }

    std::vector<std::uint8_t> font;
    const std::uint16_t n = std::uint16_t(out.size());
    // The header carries figures for a binary search of the directory. With 11 tables the largest
    // power of two is 8, so log2 is 3, searchRange is 8 * 16 = 128 and the rest is 176 - 128 = 48.
    std::uint16_t power = 1, log2 = 0;
    while (power * 2 <= n) power = std::uint16_t(power * 2), ++log2;
    append32(font, 0x00010000);
    font.push_back(std::uint8_t(n >> 8)), font.push_back(std::uint8_t(n));
    std::uint16_t searchRange = std::uint16_t(power * 16);
    font.push_back(std::uint8_t(searchRange >> 8)), font.push_back(std::uint8_t(searchRange));
    font.push_back(std::uint8_t(log2 >> 8)), font.push_back(std::uint8_t(log2));
    std::uint16_t shift = std::uint16_t(n * 16 - searchRange);
    font.push_back(std::uint8_t(shift >> 8)), font.push_back(std::uint8_t(shift));
    std::size_t dir = font.size();
    // Room for the directory is kept free first, since offsets and checksums are known only as the
    // bodies are added.
    font.resize(font.size() + std::size_t(n) * 16);
    std::size_t headAt = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& [tag, body] = out[i];
        std::size_t at = font.size();
        if (tag == "head") headAt = at;
        font.insert(font.end(), body.begin(), body.end());
        while (font.size() % 4) font.push_back(0);
        std::size_t rec = dir + i * 16;
        std::memcpy(&font[rec], tag.data(), 4);
        put32(font, rec + 4, checksum(body.data(), body.size()));
        put32(font, rec + 8, std::uint32_t(at));
        // The true length goes in here, without the padding added after the body.
        put32(font, rec + 12, std::uint32_t(body.size()));
    }
    // Must come last: the sum covers the whole file, directory included, with the adjustment field
    // still zero. Any later change to the bytes would make it wrong.
    put32(font, headAt + 8, 0xB1B0AFBAu - checksum(font.data(), font.size()));
    return font;
}

// ---------------------------------------------------------------- library

namespace {

// Files are indexed by 1 for bold plus 2 for italic; fileFor() and slanted() rely on this order.
struct Family {
    const char* name;      // installed family name
    const char* files[4];  // regular, bold, italic, bold italic
};

constexpr Family kLiberationSans{"Liberation Sans",
                                 {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                  "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"}};
constexpr Family kLiberationSerif{"Liberation Serif",
                                  {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                                   "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf"}};
constexpr Family kLiberationMono{"Liberation Mono",
                                 {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                  "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"}};
// Tahoma has no italic of its own: its italic is the upright face slanted.
constexpr Family kTahoma{"Tahoma", {"tahoma.ttf", "tahomabd.ttf", "tahoma.ttf", "tahomabd.ttf"}};
constexpr Family kDejaVuSans{"DejaVu Sans",
                             {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                              "DejaVuSans-BoldOblique.ttf"}};

// Prepares face names for comparison: case and trailing blanks do not count, so "Tahoma  " matches
// "tahoma".
std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// Unknown faces, and an empty one, get Liberation Sans, so every request ends in some family.
const Family& familyOf(std::string_view face) {
    std::string f = lower(face);
    if (f == "tahoma") return kTahoma;
    if (f == "verdana") return kDejaVuSans;
    if (f == "times new roman" || f == "times" || f == "ms serif") return kLiberationSerif;
    if (f == "courier new" || f == "courier") return kLiberationMono;
    return kLiberationSans;
}

// Serves the error message of face(), to tell the user which package brings the file.
const char* packageOf(std::string_view file) {
    if (file.starts_with("Liberation")) return "fonts-liberation";
    if (file.starts_with("tahoma")) return "fonts-wine";
    if (file == "DejaVuSans.ttf" || file == "DejaVuSans-Bold.ttf") return "fonts-dejavu-core";
    return "fonts-dejavu-extra";
}

// Folders from the environment come first and so win over the built-in ones. Empty entries are
// dropped: "/a::/b" gives /a and /b.
std::vector<std::string> fontDirs() {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("QM_FONT_DIRS")) {
        std::string s = env;
        std::size_t start = 0;
        while (start <= s.size()) {
            std::size_t end = s.find(':', start);
            if (end == std::string::npos) end = s.size();
            if (end > start) dirs.push_back(s.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const char* d : {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2",
                          "/usr/share/fonts/truetype/dejavu", "/usr/share/wine/fonts"})
        dirs.emplace_back(d);
    return dirs;
}

}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib;
    return lib;
}

std::string FontLibrary::familyFor(std::string_view face) { return familyOf(face).name; }

// True if the family has the same file for italic and upright, as Tahoma does; the face then holds
// no slant of its own. For bold italic, entry 3 is compared with entry 1.
bool FontLibrary::slanted(const Font& font) {
    const Family& fam = familyOf(font.face);
    const int upright = font.bold() ? 1 : 0;
    return font.italic && std::string_view(fam.files[upright + 2]) == fam.files[upright];
}

std::string FontLibrary::fileFor(const Font& font) {
    const Family& fam = familyOf(font.face);
    return fam.files[(font.bold() ? 1 : 0) + (font.italic ? 2 : 0)];
}

// Faces are kept by file name, so different face names that lead to the same file share one loaded
// font. The lock is held during the search and the load, which keeps two threads from loading the
// same file.
const FontFace& FontLibrary::face(const Font& font) {
    std::string file = fileFor(font);
    std::lock_guard lock(mu_);
    auto it = loaded_.find(file);
    if (it != loaded_.end()) return *it->second;
    for (const auto& dir : fontDirs()) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        std::error_code ec;
        // With the error code given, a folder that is missing or cannot be read counts as not
        // holding the file, instead of raising an exception.
        if (std::filesystem::is_regular_file(p, ec)) {
            auto face = FontFace::load(p.string());
            return *(loaded_[file] = std::move(face));
        }
    }
    throw FontError("font file " + file + " for \"" + font.face + "\" is not installed (package " +
                    packageOf(file) + ")");
}

// A character that toWinAnsi() maps to 0 is measured as a question mark.
long textUnits(const FontFace& face, std::string_view text) {
    long units = 0;
    const int question = face.winAnsiAdvance('?');
    codec::forEachCodepoint(text, [&](std::uint32_t cp) {
        std::uint8_t b = codec::toWinAnsi(cp);
        units += b ? face.winAnsiAdvance(b) : question;
    });
    return units;
}

// A point is 1/72 inch. With 2048 units per em, 2048 units at 12 points give 12 * 1000 / 72, about
// 166.7 thousandths of an inch.
double unitsToThou(const FontFace& face, int sizePt, long units) {
    return double(units) * sizePt * 1000.0 / (72.0 * face.unitsPerEm());
}

double textWidth(const FontFace& face, int sizePt, std::string_view text) {
    return unitsToThou(face, sizePt, textUnits(face, text));
}

// The descent is negative, so subtracting it adds the part below the baseline. Ascent 1854 and
// descent -434 at 10 points and 2048 units per em give about 155.2. The font's line gap is not
// included.
double lineHeight(const FontFace& face, int sizePt) {
    return double(face.ascent() - face.descent()) * sizePt * 1000.0 / (72.0 * face.unitsPerEm());
}

double ascentOf(const FontFace& face, int sizePt) {
    return double(face.ascent()) * sizePt * 1000.0 / (72.0 * face.unitsPerEm());
}

}  // namespace qm::report
