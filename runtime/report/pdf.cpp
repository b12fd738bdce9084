// The PDF writer: PDF 1.4, one content stream per page, every stream
// deflated with zlib, TrueType fonts embedded as subsets with WinAnsi
// encoding, one resource dictionary shared by all pages.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <thread>

#include "qm/report/fonts.h"
#include "qm/report/outputs.h"
#include "qm/report/textcodec.h"
#include "rounding.h"

namespace qm::report {

namespace {

// PDF measures in points, 72 to the inch, so a Letter page of 8500 x 11000 becomes 612 x 792.
constexpr double kPtPerThou = 72.0 / 1000.0;

// A number with at most two decimals, no exponent.
void num(std::string& out, double v) {
    // Works in whole hundredths from here on: 12.5 becomes 1250 and prints as 12.5, 0.05 becomes 5
    // and prints as 0.05. A value that rounds to zero prints as 0 without a sign.
    long long c = roundHalfAway(v * 100.0);
    if (c < 0) {
        out.push_back('-');
        c = -c;
    }
    char buf[24];
    int n = 0;
    long long whole = c / 100;
    do {
        buf[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (n) out.push_back(buf[--n]);
    int frac = int(c % 100);
    // Trailing zeros are dropped, and so is the point when no decimals are left.
    if (frac) {
        out.push_back('.');
        out.push_back(char('0' + frac / 10));
        if (frac % 10) out.push_back(char('0' + frac % 10));
    }
}

void integer(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A zlib stream kept for many texts, each compressed on its own as
// compress2 does it: one deflate to the end on a stream just reset (the same
// as a fresh stream), without setting the stream up for every text.
class Deflater {
public:
    explicit Deflater(int level) {
        if (int rc = deflateInit(&z_, level); rc != Z_OK)
            throw OutputError("zlib deflateInit failed (" + std::to_string(rc) + ")");
    }
    ~Deflater() { deflateEnd(&z_); }
    // The stream state belongs to one object and is freed by its destructor, so a copy would free
    // it twice.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::string operator()(std::string_view data) {
        if (data.size() > std::numeric_limits<uInt>::max()) throw OutputError("stream too long to compress");
        if (int rc = deflateReset(&z_); rc != Z_OK) throw OutputError("zlib deflateReset failed (" + std::to_string(rc) + ")");
        // deflateBound gives the largest size the result can have with these settings, so a single
        // call with Z_FINISH can complete. That is why anything but Z_STREAM_END below counts as a
        // failure. The buffer is kept between calls.
        buffer_.resize(deflateBound(&z_, uLong(data.size())));
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z_.avail_in = uInt(data.size());
        z_.next_out = buffer_.data();
        z_.avail_out = uInt(buffer_.size());
        if (int rc = ::deflate(&z_, Z_FINISH); rc != Z_STREAM_END)
            throw OutputError("zlib deflate failed (" + std::to_string(rc) + ")");
        // The buffer is usually larger than the result; total_out, set back to zero by the reset,
        // tells how much was written.
        return std::string(reinterpret_cast<const char*>(buffer_.data()), z_.total_out);
    }

private:
    z_stream z_{};
    std::vector<Bytef> buffer_;
};

std::string deflate(std::string_view data, int level) { return Deflater(level)(data); }

// Pages a worker takes at a time from the shared count.
constexpr std::size_t kPageChunk = 16;

// Calls work(w, i) for every i below n, on `workers` threads (the calling
// thread being one of them, w = 0); each thread takes chunks of indices from
// a shared count. The first failure is rethrown once all threads stop.
template <class Work>
void forEachParallel(std::size_t n, std::size_t workers, Work&& work) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    // One slot per thread, so failures are stored without a lock and read only after the joins.
    std::vector<std::exception_ptr> failed(workers);
    auto body = [&](std::size_t w) {
        try {
            for (;;) {
                // Checked between chunks only: after a failure elsewhere, a thread still finishes
                // the chunk it holds.
                if (stop.load(std::memory_order_relaxed)) return;
                // With n = 40 the chunks are 0 to 15, 16 to 31 and 32 to 39. The count runs past n
                // as each thread makes its last, empty request, which ends its loop.
                const std::size_t first = next.fetch_add(kPageChunk);
                if (first >= n) return;
                const std::size_t end = std::min(n, first + kPageChunk);
                for (std::size_t i = first; i < end; ++i) work(w, i);
            }
        } catch (...) {
            failed[w] = std::current_exception();
            stop = true;
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(body, w);
    // The calling thread works too, so one worker starts no threads at all. Its exceptions are
    // caught inside body, which means the joins below are still reached.
    body(0);
    for (std::thread& t : threads) t.join();
    // If several threads failed, the one with the lowest number is reported, which need not be the
    // earliest failure.
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

// Threads for `pages` pages: as asked, or (0) as many as the machine has, at
// most eight; never more than there are chunks.
std::size_t workersFor(std::size_t pages, int threads) {
    // Rounded up: 40 pages make 3 chunks, so even if 8 threads are wanted, 3 are used. No pages
    // make no chunks, and the result is then raised to 1.
    const std::size_t chunks = (pages + kPageChunk - 1) / kPageChunk;
    const std::size_t wanted =
        threads > 0 ? std::size_t(threads) : std::min<std::size_t>(8, std::max(1u, std::thread::hardware_concurrency()));
    return std::max<std::size_t>(1, std::min(wanted, chunks));
}

// Appends the three components and the operator: RG sets the stroke colour, rg the fill colour. A
// component of 128 is written as 0.502. The values 1 to 254 give 4 to 996 thousandths, so the
// fixed "0." in front always fits.
void color(std::string& out, Color c, bool stroke) {
    auto comp = [&](std::uint8_t v) {
        if (v == 0) out += '0';
        else if (v == 255) out += '1';
        else {
            // Three decimals keep every 8-bit value distinct.
            int m = int(std::lround(v * 1000.0 / 255.0));
            out += "0.";
            out.push_back(char('0' + m / 100));
            out.push_back(char('0' + (m / 10) % 10));
            out.push_back(char('0' + m % 10));
        }
        out += ' ';
    };
    comp(c.r), comp(c.g), comp(c.b);
    out += stroke ? "RG\n" : "rg\n";
}

// A PDF text string for the document information: literal when ASCII,
// UTF-16BE with a byte-order mark otherwise. At most `max` characters.
std::string infoString(std::string_view text, std::size_t max) {
    // The limit counts code points, so a character outside the basic plane counts once although it
    // takes two UTF-16 units.
    std::vector<std::uint32_t> cps;
    codec::forEachCodepoint(text, [&](std::uint32_t c) {
        if (cps.size() < max) cps.push_back(c);
    });
    // Decided after the cut, so a non-ASCII character beyond the limit does not matter. A control
    // character such as a line break also forces the UTF-16 form; an empty text stays literal and
    // gives "()".
    bool ascii = std::all_of(cps.begin(), cps.end(), [](std::uint32_t c) { return c >= 32 && c < 127; });
    std::string out;
    if (ascii) {
        out += '(';
        for (std::uint32_t c : cps) {
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out.push_back(char(c));
        }
        out += ')';
        return out;
    }
    static const char* hex = "0123456789ABCDEF";
    auto unit = [&](std::uint32_t u) {
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex[(u >> shift) & 0xF]);
    };
    out += "<FEFF";
    for (std::uint32_t c : cps) {
        if (c >= 0x10000) {
            // Split into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
            c -= 0x10000;
            unit(0xD800 + (c >> 10));
            unit(0xDC00 + (c & 0x3FF));
        } else {
            unit(c);
        }
    }
    out += '>';
    return out;
}

// Builds one PDF file in memory. run() controls the order: number the shared objects, lay out the
// pages in parallel, write them, then write the fonts and images, the shared dictionaries and the
// cross-reference table. Objects may refer to numbers whose objects come later, but every reserved
// number must be started with begin() before the table is written. Only the page layout runs on
// several threads; everything that touches out_ or offsets_ stays on the calling thread.
class PdfWriter {
public:
    PdfWriter(const Document& doc, int level, int threads) : doc_(doc), level_(level), threads_(threads) {}

    // Can be called once per writer: the tables are only ever appended to, and the output is moved
    // out at the end.
    std::string run() {
        out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        // These become objects 1 to 4. They are numbered now because each page names its parent
        // and resources, though the objects themselves are written after the pages.
        const int catalog = reserve(), pages = reserve(), info = reserve(), resources = reserve();

        // Faces in use: one PDF font per installed face.
        for (const auto& use : doc_.fonts) {
            // Uses that differ only in size, colour or underline can share a face, and are then
            // embedded once.
            if (!faceIndex_.count(use.face)) {
                faceIndex_[use.face] = int(faces_.size());
                faces_.push_back({use.face, {}});
            }
        }

        // Every font use's PDF font and metrics, looked up once.
        for (const auto& use : doc_.fonts)
            uses_.push_back({faceIndex_.at(use.face), ascentOf(*use.face, use.font.size),
                             lineHeight(*use.face, use.font.size)});

        // The page streams are laid out and compressed side by side, each
        // thread noting the characters its pages use, then written in page
        // order.
        const std::size_t pageCount = doc_.pages.size();
        std::vector<std::string> packedPages(pageCount);
        const std::size_t workers = workersFor(pageCount, threads_);
        // One set per worker and face, so threads note characters without locking.
        std::vector<std::vector<std::bitset<256>>> used(workers, std::vector<std::bitset<256>>(faces_.size()));
        std::vector<std::unique_ptr<Deflater>> deflaters(workers);
        forEachParallel(pageCount, workers, [&](std::size_t w, std::size_t i) {
            // Made on a worker's first page, so a worker that gets no page sets up no stream.
            if (!deflaters[w]) deflaters[w] = std::make_unique<Deflater>(level_);
            packedPages[i] = (*deflaters[w])(pageContent(doc_.pages[i], used[w]));
        });
        // The union does not depend on which thread took which page, so the fonts, and with them
        // the file, come out the same for any number of threads.
        for (const auto& u : used)
            for (std::size_t f = 0; f < faces_.size(); ++f) faces_[f].used |= u[f];

        std::size_t packedSize = 0;
        for (const std::string& p : packedPages) packedSize += p.size();
        // Room for the streams, the objects around them and the cross-reference
        // table (two objects and about 270 bytes a page), and the fonts.
        out_.reserve(packedSize + pageCount * 320 + (std::size_t(1) << 20));
        std::vector<int> pageObjs;
        pageObjs.reserve(pageCount);
        for (std::size_t i = 0; i < pageCount; ++i) {
            const Page& page = doc_.pages[i];
            std::string& packed = packedPages[i];
            // Content and page numbers are taken in turn: the first page gets 5 and 6, the second
            // 7 and 8.
            int contentObj = reserve();
            int pageObj = reserve();
            begin(contentObj);
            out_ += "<< /Length ";
            integer(out_, long(packed.size()));
            out_ += " /Filter /FlateDecode >>\nstream\n";
            out_ += packed;
            out_ += "\nendstream\nendobj\n";
            // Releases the page's memory at once, as its bytes are now in the output; clear()
            // could keep the allocation.
            std::string().swap(packed);
            begin(pageObj);
            out_ += "<< /Type /Page /Parent ";
            ref(pages);
            out_ += " /MediaBox [0 0 ";
            num(out_, page.width * kPtPerThou);
            out_ += ' ';
            num(out_, page.height * kPtPerThou);
            out_ += "] /Resources ";
            ref(resources);
            out_ += " /Contents ";
            ref(contentObj);
            out_ += " >>\nendobj\n";
            pageObjs.push_back(pageObj);
        }

        // Fonts, once every page has said which characters it uses.
        std::vector<int> fontObjs;
        for (auto& f : faces_) fontObjs.push_back(writeFont(f));
        std::vector<int> imageObjs;
        for (const auto& img : doc_.images) imageObjs.push_back(writeImage(*img));

        begin(resources);
        out_ += "<< /ProcSet [/PDF /Text /ImageC]";
        if (!fontObjs.empty()) {
            out_ += " /Font <<";
            // The name's number is the index in faces_, which is what text() writes after /F.
            for (std::size_t i = 0; i < fontObjs.size(); ++i) {
                out_ += " /F";
                integer(out_, long(i));
                out_ += ' ';
                ref(fontObjs[i]);
            }
            out_ += " >>";
        }
        if (!imageObjs.empty()) {
            out_ += " /XObject <<";
            // Numbered by position in the document's image list, the same index an image item
            // carries.
            for (std::size_t i = 0; i < imageObjs.size(); ++i) {
                out_ += " /Im";
                integer(out_, long(i));
                out_ += ' ';
                ref(imageObjs[i]);
            }
            out_ += " >>";
        }
        out_ += " >>\nendobj\n";

        begin(pages);
        out_ += "<< /Type /Pages /Count ";
        integer(out_, long(pageObjs.size()));
        out_ += " /Kids [";
        for (int p : pageObjs) {
            out_ += ' ';
            ref(p);
        }
        out_ += " ] >>\nendobj\n";

        begin(catalog);
        out_ += "<< /Type /Catalog /Pages ";
        ref(pages);
        out_ += " >>\nendobj\n";

        const DocumentInfo& di = doc_.info;
        begin(info);
        out_ += "<< /Title " + infoString(di.title, kPdfShortInfoMax);
        out_ += " /Creator " + infoString(di.creator, kPdfShortInfoMax);
        out_ += " /Producer " + infoString(di.producer, kPdfShortInfoMax);
        out_ += " /Subject " + infoString(di.subject, kPdfLongInfoMax);
        out_ += " /Author " + infoString(di.author, kPdfLongInfoMax);
        out_ += " /Keywords " + infoString(di.keywords, kPdfLongInfoMax);
        out_ += " >>\nendobj\n";

        // Taken before the table is written, since startxref must give the offset of the word xref
        // itself.
        const std::size_t xref = out_.size();
        out_ += "xref\n0 ";
        integer(out_, long(offsets_.size() + 1));
        // Object 0 is never a real object; it heads the list of free entries. It is also why the
        // counts here and in the trailer are one more than the number of objects.
        out_ += "\n0000000000 65535 f\r\n";
        for (std::size_t off : offsets_) {
            char line[24];
            // A table entry must be exactly 20 bytes, as readers find entries by position: 10
            // digits, a space, 5 digits, a space, the letter and a two-byte line end.
            std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", off);
            out_ += line;
        }
        out_ += "trailer\n<< /Size ";
        integer(out_, long(offsets_.size() + 1));
        out_ += " /Root ";
        ref(catalog);
        out_ += " /Info ";
        ref(info);
        out_ += " >>\nstartxref\n";
        integer(out_, long(xref));
        out_ += "\n%%EOF\n";
        return std::move(out_);
    }

private:
    struct FaceUse {
        const FontFace* face;
        std::bitset<256> used;
    };

    // Gives out the next object number without writing anything. The size is read after the push,
    // so numbers start at 1 and object n has its offset at index n - 1.
    int reserve() {
        offsets_.push_back(0);
        return int(offsets_.size());
    }
    // Records where the object starts, so it must be called just before the object's body is
    // appended and with nothing written in between.
    void begin(int obj) {
        offsets_[std::size_t(obj - 1)] = out_.size();
        integer(out_, obj);
        out_ += " 0 obj\n";
    }
    void ref(int obj) {
        integer(out_, obj);
        out_ += " 0 R";
    }

    // ------------------------------------------------------------ content

    struct State {
        // What the page's stream has set so far, so that an operator is written only on a change.
        // The starting values match no real setting, which forces the first one out. Each page
        // needs a fresh State, because graphics settings do not carry over from one page to the
        // next.
        bool inText = false;
        int font = -1;
        int size = -1;
        std::optional<Color> fill, stroke;
        double lineWidth = -1;
    };

    // Paths and images may not appear between BT and ET, so this comes before each of them. Font
    // and colour stay in force after ET, so the rest of the state is kept.
    void endText(std::string& c, State& s) const {
        if (s.inText) {
            c += "ET\n";
            s.inText = false;
        }
    }
    void setFill(std::string& c, State& s, Color col) const {
        if (s.fill != col) {
            color(c, col, false);
            s.fill = col;
        }
    }
    void setStroke(std::string& c, State& s, Color col, double widthPt) const {
        if (s.stroke != col) {
            color(c, col, true);
            s.stroke = col;
        }
        // Compared exactly; a tiny difference merely costs a repeated operator.
        if (s.lineWidth != widthPt) {
            num(c, widthPt);
            c += " w\n";
            s.lineWidth = widthPt;
        }
    }
    // Adds the rectangle to the path only; the caller must follow it with a painting operator. x
    // and y are its lower left corner.
    void rect(std::string& c, double x, double y, double w, double h) const {
        num(c, x), c += ' ', num(c, y), c += ' ', num(c, w), c += ' ', num(c, h), c += " re ";
    }

    // What drawing text needs of a font use: its PDF font and metrics.
    struct UseInfo {
        int face;
        double ascent, lineHeight;
    };

    void text(std::string& c, State& s, std::vector<std::bitset<256>>& usedBy, const Page& page, FontId fid, Thou x,
              Thou top, std::string_view utf8) const {
        const FontUse& use = doc_.fonts[fid];
        const int face = uses_[fid].face;
        const double pageH = page.height * kPtPerThou;
        // Layout positions run down from the top of the page, PDF ones up from the bottom. On a
        // Letter page, a top of 1000 and an ascent of 150 give 792 - 1150 x 0.072 = 709.2.
        const double baseline = pageH - (top + uses_[fid].ascent) * kPtPerThou;
        setFill(c, s, use.font.color);
        if (!s.inText) {
            c += "BT\n";
            s.inText = true;
        }
        if (s.font != face || s.size != use.font.size) {
            c += "/F";
            integer(c, face);
            c += ' ';
            integer(c, use.font.size);
            c += " Tf\n";
            s.font = face;
            s.size = use.font.size;
        }
        // A face without an italic of its own is slanted for it.
        c += "1 0 ";
        // The matrix is written in full for every text, so neither the position nor the slant of
        // the text before it has any effect.
        num(c, FontLibrary::slanted(use.font) ? FontLibrary::kSlant : 0.0);
        c += " 1 ";
        num(c, x * kPtPerThou);
        c += ' ';
        num(c, baseline);
        c += " Tm (";
        auto& used = usedBy[std::size_t(face)];
        codec::forEachCodepoint(utf8, [&](std::uint32_t cp) {
            std::uint8_t b = codec::toWinAnsi(cp);
            // A character without a WinAnsi code is drawn as a question mark. The replacement
            // comes before the code is noted, so the embedded subset matches what is drawn.
            if (!b) b = '?';
            used.set(b);
            if (b == '(' || b == ')' || b == '\\') {
                c += '\\';
                c.push_back(char(b));
            } else if (b < 32 || b >= 127) {
                // Always three octal digits, so that a digit following in the text is not read as
                // part of the escape: code 233 becomes \351.
                c += '\\';
                c.push_back(char('0' + (b >> 6)));
                c.push_back(char('0' + ((b >> 3) & 7)));
                c.push_back(char('0' + (b & 7)));
            } else {
                c.push_back(char(b));
            }
        });
        c += ") Tj\n";
        if (use.font.underline) {
            // The underline is a stroked path, so the text object has to end first; the next text
            // opens a new one.
            endText(c, s);
            double w = textWidth(*use.face, use.font.size, utf8) * kPtPerThou;
            // Both follow the font size: at 10 points the line is 0.5 thick and lies 1 point below
            // the baseline.
            double thick = use.font.size * 0.05, y = baseline - use.font.size * 0.1;
            setStroke(c, s, use.font.color, thick);
            num(c, x * kPtPerThou), c += ' ', num(c, y), c += " m ";
            num(c, x * kPtPerThou + w), c += ' ', num(c, y), c += " l S\n";
        }
    }

    // The content stream of a page; the characters it draws are noted in
    // `usedBy` (per PDF font).
    std::string pageContent(const Page& page, std::vector<std::bitset<256>>& usedBy) const {
        std::string c;
        c.reserve(page.items.size() * 48 + 64);
        // Local to the call, like the stream itself. Several threads run this method at once on
        // one writer, so it may only read members and must write nothing but its own locals and
        // usedBy.
        State s;
        const double pageH = page.height * kPtPerThou;
        for (const auto& item : page.items) {
            if (const auto* t = std::get_if<TextItem>(&item)) {
                // An item that is not drawn loses its background too.
                if (!t->drawn) continue;
                if (t->background) {
                    endText(c, s);
                    setFill(c, s, *t->background);
                    rect(c, t->boxX * kPtPerThou, pageH - (t->y + t->height) * kPtPerThou, t->boxWidth * kPtPerThou,
                         t->height * kPtPerThou);
                    c += "f\n";
                }
                // An empty text can still have painted its background above.
                if (t->textLength) text(c, s, usedBy, page, t->font, t->x, t->y, page.textOf(*t));
            } else if (const auto* b = std::get_if<BoxItem>(&item)) {
                endText(c, s);
                double top = b->y;
                double lineH = 0;
                // Without any font use there is no line height to look up, and the frame then
                // starts at the top of the box.
                if (b->framed && !doc_.fonts.empty()) {
                    lineH = uses_[b->font].lineHeight;
                    top += lineH / 2;  // the frame runs through the middle of the caption
                }
                const double x = b->x * kPtPerThou, y = pageH - (b->y + b->height) * kPtPerThou;
                // Only the top edge moves down, the bottom stays. A box at 1000, 500 high, with a
                // caption line of 160 has its frame from 1080 to 1500, a height of 420.
                const double w = b->width * kPtPerThou, h = (b->y + b->height - top) * kPtPerThou;
                if (b->fill) setFill(c, s, *b->fill);
                if (b->border) setStroke(c, s, *b->border, b->lineWidth * kPtPerThou);
                if (b->fill || b->border) {
                    rect(c, x, y, w, h);
                    // B fills and strokes, f only fills and S only strokes; a box with neither
                    // colour writes no path at all.
                    c += b->fill && b->border ? "B\n" : b->fill ? "f\n" : "S\n";
                }
                if (b->framed && b->captionLength) {
                    const FontUse& use = doc_.fonts[b->font];
                    std::string_view cap = page.captionOf(*b);
                    // The caption starts 100 in from the left edge, and the blank reaches 20
                    // beyond it on either side. The order matters: frame, then blank, then text,
                    // each covering the one before.
                    const Thou capX = b->x + 100;
                    double capW = textWidth(*use.face, use.font.size, cap);
                    // The caption stands on a blank over the frame line.
                    setFill(c, s, b->fill.value_or(colors::white));
                    rect(c, (capX - 20) * kPtPerThou, pageH - (b->y + lineH) * kPtPerThou, (capW + 40) * kPtPerThou,
                         lineH * kPtPerThou);
                    c += "f\n";
                    text(c, s, usedBy, page, b->font, capX, b->y, cap);
                }
            } else if (const auto* l = std::get_if<LineItem>(&item)) {
                endText(c, s);
                setStroke(c, s, l->color, l->width * kPtPerThou);
                num(c, l->x1 * kPtPerThou), c += ' ', num(c, pageH - l->y1 * kPtPerThou), c += " m ";
                num(c, l->x2 * kPtPerThou), c += ' ', num(c, pageH - l->y2 * kPtPerThou), c += " l S\n";
            } else if (const auto* im = std::get_if<ImageItem>(&item)) {
                endText(c, s);
                // An image is drawn as a unit square, which the matrix stretches to its size and
                // moves to its lower left corner. Q undoes the matrix for the items that follow.
                // Nothing recorded in State changes between q and Q, so the record stays true.
                c += "q ";
                num(c, im->width * kPtPerThou), c += " 0 0 ", num(c, im->height * kPtPerThou), c += ' ';
                num(c, im->x * kPtPerThou), c += ' ', num(c, pageH - (im->y + im->height) * kPtPerThou);
                c += " cm /Im";
                integer(c, im->image);
                c += " Do Q\n";
            }
        }
        // Closes a text object left open by the last text on the page.
        endText(c, s);
        return c;
    }

    // ------------------------------------------------------------ fonts, images

    int writeFont(FaceUse& f) {
        const FontFace& face = *f.face;
        // Keeps the glyph list from being empty, even for a face that no drawn text uses.
        f.used.set('?');
        std::vector<std::uint16_t> glyphs;
        for (int code = 0; code < 256; ++code)
            if (f.used.test(std::size_t(code))) glyphs.push_back(face.winAnsiGlyph(std::uint8_t(code)));
        std::vector<std::uint8_t> program = face.subset(glyphs);

        // Subset tag: six capitals from the face and the characters used.
        std::uint32_t h = 2166136261u;
        for (char ch : face.postscriptName()) h = (h ^ std::uint8_t(ch)) * 16777619u;
        // Each code is mixed in whether used or not, as code + 1 or 0, so that a used code 0
        // differs from an unused one. The same face name and characters always give the same tag.
        for (int code = 0; code < 256; ++code) h = (h ^ (f.used.test(std::size_t(code)) ? code + 1 : 0)) * 16777619u;
        std::string name;
        // Takes base-26 digits, lowest first: a hash of 27 would give BBAAAA.
        for (int i = 0; i < 6; ++i, h /= 26) name.push_back(char('A' + h % 26));
        name += '+';
        name += face.postscriptName();

        // PDF font metrics are in thousandths of the em. For a face with 2048 units, an advance of
        // 1139 becomes 556.
        const double scale = 1000.0 / face.unitsPerEm();
        const int fileObj = reserve(), descObj = reserve(), fontObj = reserve();
        std::string_view raw(reinterpret_cast<const char*>(program.data()), program.size());
        std::string packed = deflate(raw, level_);
        begin(fileObj);
        out_ += "<< /Length ";
        integer(out_, long(packed.size()));
        out_ += " /Length1 ";
        // Length1 is the size of the font program before compression, Length the size of the
        // stream as stored.
        integer(out_, long(program.size()));
        out_ += " /Filter /FlateDecode >>\nstream\n";
        out_ += packed;
        out_ += "\nendstream\nendobj\n";

        int flags = 32;  // non-symbolic
        // Flags are added to the base value: a fixed-pitch italic face gets 32 + 1 + 64 = 97. They
        // describe the face itself, so an upright face that text() slants is not marked italic.
        if (face.fixedPitch()) flags |= 1;
        if (face.italicAngle() != 0) flags |= 64;
        auto bb = face.bbox();
        begin(descObj);
        out_ += "<< /Type /FontDescriptor /FontName /" + name;
        out_ += " /Flags ";
        integer(out_, flags);
        out_ += " /FontBBox [";
        for (int v : bb) {
            out_ += ' ';
            integer(out_, std::lround(v * scale));
        }
        out_ += " ] /ItalicAngle ";
        num(out_, face.italicAngle());
        out_ += " /Ascent ";
        integer(out_, std::lround(face.ascent() * scale));
        out_ += " /Descent ";
        integer(out_, std::lround(face.descent() * scale));
        out_ += " /CapHeight ";
        integer(out_, std::lround(face.capHeight() * scale));
        out_ += " /StemV ";
        // An estimate from the weight class, not a measured stem width.
        integer(out_, face.weightClass() >= 600 ? 120 : 80);
        out_ += " /FontFile2 ";
        ref(fileObj);
        out_ += " >>\nendobj\n";

        begin(fontObj);
        out_ += "<< /Type /Font /Subtype /TrueType /BaseFont /" + name;
        out_ += " /FirstChar 32 /LastChar 255 /Widths [";
        // One width for every code from FirstChar to LastChar, 224 in all, unused ones included,
        // since readers look a width up by its position.
        for (int code = 32; code < 256; ++code) {
            out_ += code % 16 == 0 ? '\n' : ' ';
            integer(out_, std::lround(face.winAnsiAdvance(std::uint8_t(code)) * scale));
        }
        out_ += " ] /Encoding /WinAnsiEncoding /FontDescriptor ";
        ref(descObj);
        out_ += " >>\nendobj\n";
        return fontObj;
    }

    int writeImage(const RgbImage& img) {
        // Three bytes per pixel: 100 x 50 needs exactly 15000. The signs are checked first,
        // because a negative size would turn into a huge one in the product.
        if (img.width <= 0 || img.height <= 0 || img.pixels.size() != std::size_t(img.width) * img.height * 3)
            throw OutputError("image data does not match its size");
        const int obj = reserve();
        std::string packed =
            deflate(std::string_view(reinterpret_cast<const char*>(img.pixels.data()), img.pixels.size()), level_);
        begin(obj);
        out_ += "<< /Type /XObject /Subtype /Image /Width ";
        integer(out_, img.width);
        out_ += " /Height ";
        integer(out_, img.height);
        out_ += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length ";
        integer(out_, long(packed.size()));
        out_ += " >>\nstream\n";
        out_ += packed;
        out_ += "\nendstream\nendobj\n";
        return obj;
    }

    // Held by reference, so the document must outlive the writer and stay unchanged while run()
    // works.
    const Document& doc_;
    int level_;
    int threads_;
    std::string out_;
    // Byte offset of each object in out_, and 0 until the object is begun.
    std::vector<std::size_t> offsets_;
    // The position here is the font's number in the page streams, so the order must not change
    // once pages are being laid out.
    std::vector<FaceUse> faces_;
    std::map<const FontFace*, int> faceIndex_;
    std::vector<UseInfo> uses_;  // per font use of the document
};

}  // namespace

std::string renderPdf(const Document& doc, int level, int threads) { return PdfWriter(doc, level, threads).run(); }

void writePdf(const Document& doc, const std::filesystem::path& file) {
    // The document is rendered in full first, so an error in rendering is thrown before
    // writeOutputFile is called.
    writeOutputFile(file, renderPdf(doc));
}

}  // namespace qm::report
