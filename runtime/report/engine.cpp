#include "qm/report/engine.h"

#include <algorithm>
#include <cmath>

#include "qm/fixedstring.h"
#include "qm/picture.h"
#include "qm/report/fonts.h"
#include "qm/report/rules.h"
#include "rounding.h"

namespace qm::report {

namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool truthy(std::string_view v) {
    v = trimBlanks(v);
    return !v.empty() && v != "0";
}

Thou roundThou(double v) { return Thou(roundHalfAway(v)); }

bool flowing(BandKind k) { return k == BandKind::Detail || k == BandKind::GroupHeader || k == BandKind::GroupFooter; }

// The room of a text control: from its left edge up to the next control to
// its right on its line (where that control's text can start, a vertical
// line, or the right edge of a box it stands in), or else up to `bandRight`
// (its band's right edge, in band coordinates). `lineH` is the height of
// its text line.
Thou roomOf(const Band& band, const Control& c, Thou lineH, Thou bandRight, const Font& bandFont) {
    Thou right = bandRight;
    // Where a neighbour's text can start: a right-aligned or centred caption
    // where its own text does; a right-aligned value of a picture no further
    // left than the picture's width from its box's right edge.
    auto leftOf = [&](const Control& o) {
        if (o.width <= 0 || (o.kind != ControlKind::String && o.kind != ControlKind::PageNumber)) return o.x;
        const Font& f = o.font ? *o.font : bandFont;
        if (o.variable.empty() && o.kind == ControlKind::String && !o.total &&
            (o.align == Align::Right || o.align == Align::Center)) {
            std::string_view caption = o.text;
            while (!caption.empty() && caption.front() == ' ') caption.remove_prefix(1);
            const double w = textWidth(FontLibrary::instance().face(f), f.size, o.text);
            const double lead = textWidth(FontLibrary::instance().face(f), f.size, o.text.substr(0, o.text.size() - caption.size()));
            const double start = o.align == Align::Right ? o.width - w : (o.width - w) / 2;
            return std::max(o.x, o.x + Thou(std::floor(start + lead)));
        }
        if (o.align != Align::Right || o.picture.empty()) return o.x;
        const double digit = textWidth(FontLibrary::instance().face(f), f.size, "0");
        const Thou widest = Thou(std::ceil(Picture(o.picture).width() * digit));
        return std::max(o.x, o.x + o.width - widest);
    };
    const Thou top = c.y, bottom = c.y + std::max<Thou>(lineH, 1);
    for (const Control& o : band.controls) {
        if (&o == &c || o.hidden) continue;
        Thou oTop = o.y, oBottom = o.y + std::max<Thou>(o.height, 1);
        const bool line = o.kind == ControlKind::String || o.kind == ControlKind::PageNumber;
        if (o.kind == ControlKind::Line) {
            if (o.width != 0) continue;  // only an upright line stands in the way
            oTop = std::min(o.y, o.y + o.height), oBottom = std::max(o.y, o.y + o.height);
        } else if (line) {
            // A line of text takes its font's height, not its control's.
            const Font& f = o.font ? *o.font : bandFont;
            oBottom = o.y + Thou(lineHeight(FontLibrary::instance().face(f), f.size));
        }
        // Lines of text that share no more than a sliver of their height
        // stand one above the other.
        const Thou shared = std::min(bottom, oBottom) - std::max(top, oTop);
        if (shared <= 0 || (line && shared * 3 <= std::min(bottom - top, oBottom - oTop))) continue;
        const bool framing = o.kind == ControlKind::Box || o.kind == ControlKind::GroupBox;
        if (o.x > c.x) right = std::min(right, leftOf(o));
        else if (framing && o.x + o.width > c.x) right = std::min(right, o.x + o.width);
    }
    return std::max<Thou>(0, right - c.x);
}

// How far into the box of `c` the box of a text control on its left, on its
// line, reaches (0: none does).
Thou coveredFromLeft(const Band& band, const Control& c, Thou lineH) {
    Thou covered = 0;
    const Thou top = c.y, bottom = c.y + std::max<Thou>(lineH, 1);
    for (const Control& o : band.controls) {
        if (&o == &c || o.hidden || o.width <= 0 || o.x >= c.x) continue;
        if (o.kind != ControlKind::String && o.kind != ControlKind::PageNumber) continue;
        const Thou shared = std::min(bottom, o.y + std::max<Thou>(lineH, 1)) - std::max(top, o.y);
        if (shared * 3 <= bottom - top) continue;
        covered = std::max(covered, o.x + o.width - c.x);
    }
    return std::min(covered, c.width);
}

// The longest start of `s` (whole characters) no wider than `room`.
std::size_t fittingPrefix(const FontFace& face, int size, std::string_view s, Thou room) {
    std::size_t end = 0;
    long units = 0;
    while (end < s.size()) {
        const std::size_t next = charPrefix(s.substr(end), 1) + end;
        const long more = units + textUnits(face, s.substr(end, next - end));
        if (unitsToThou(face, size, more) > double(room) + 0.5) break;
        units = more;
        end = next;
    }
    return end;
}

}  // namespace

struct Report::Impl {
    struct Ctl {
        const Control* c = nullptr;
        const Bindings::Source* source = nullptr;
        std::optional<Picture> picture;
        Font font;
        FontId fontId = 0;
        const FontFace* face = nullptr;
        double ascent = 0, lineH = 0;
        double digitWidth = 0;  // of "0": a picture's character width
        Thou room = 0;          // no width of its own: the room up to the next control
        Thou edge = 0;          // the room up to the paper's edge
        Thou coveredLeft = 0;   // how far a neighbour's box on its left reaches into its own
        bool amount = false;    // never cut: "#" marks when it does not fit
        bool pageNumber = false;
        // A caption prints the same text every time: kept with its width
        // once printed.
        std::optional<std::string> fixedText;
        double fixedWidth = 0;
        int total = -1;
        ExportTag tag;
        TagId tagCache = 0;
        bool tagCached = false;
        std::optional<Value> snapshot;  // group footers: value at the last detail print
    };
    struct BandState {
        const Band* b = nullptr;
        std::vector<Ctl> ctls;
        std::vector<int> tallies;  // totals that add when this band prints
    };
    struct TotalState {
        const Total* def = nullptr;
        const Bindings::Source* source = nullptr;
        int level = -1;  // group level of a group reset
        int places = -1;  // rounding of the added values (the picture's places)
        Value::Kind kind = Value::Kind::Number;
        Decimal sum;
        long long count = 0;
        std::optional<Decimal> max;
        void reset() {
            sum = Decimal();
            count = 0;
            max.reset();
        }
    };

    const Layout& layout;
    const Bindings& bindings;
    std::vector<BandState> bands;
    std::vector<TotalState> totals;
    int pageHeader = -1, pageFooter = -1, form = -1;
    std::vector<int> groupHeader, groupFooter;  // per level, -1 when none
    std::vector<const Bindings::Source*> breakSources;

    Document doc;
    bool pageOpen = false;
    int pageNo = 0;
    Thou cursor = 0;
    bool groupsOpen = false;
    std::vector<Value> breakValues;

    Impl(const Layout& l, const Bindings& b) : layout(l), bindings(b) {}

    const Bindings::Source* bound(const std::string& name, const std::string& who) {
        const Bindings::Source* s = bindings.find(name);
        if (!s) throw ReportError("report " + layout.name + ": variable " + name + " of " + who + " is not bound");
        return s;
    }

    int levelOf(const std::string& group) const {
        for (std::size_t i = 0; i < layout.breaks.size(); ++i)
            if (layout.breaks[i].name == group) return int(i);
        return -1;
    }

    void compile() {
        const std::size_t n = layout.breaks.size();
        groupHeader.assign(n, -1);
        groupFooter.assign(n, -1);
        breakSources.clear();
        for (const auto& br : layout.breaks) breakSources.push_back(bound(br.variable, "group " + br.name));

        bands.clear();
        totals.clear();
        for (std::size_t bi = 0; bi < layout.bands.size(); ++bi) {
            const Band& band = layout.bands[bi];
            BandState bs;
            bs.b = &band;
            switch (band.kind) {
                case BandKind::PageHeader: pageHeader = int(bi); break;
                case BandKind::PageFooter: pageFooter = int(bi); break;
                case BandKind::Form: form = int(bi); break;
                case BandKind::GroupHeader: groupHeader[std::size_t(levelOf(band.group))] = int(bi); break;
                case BandKind::GroupFooter: groupFooter[std::size_t(levelOf(band.group))] = int(bi); break;
                case BandKind::Detail: break;
            }
            const Font& bandFont = band.font ? *band.font : layout.font;
            for (const auto& c : band.controls) {
                Ctl k;
                k.c = &c;
                k.font = c.font ? *c.font : bandFont;
                if (!c.picture.empty()) k.picture.emplace(c.picture);
                k.pageNumber = c.kind == ControlKind::PageNumber;
                k.tag = c.tag;
                bool usesFont = c.kind == ControlKind::String || c.kind == ControlKind::Text ||
                                c.kind == ControlKind::PageNumber || c.kind == ControlKind::GroupBox ||
                                c.kind == ControlKind::CheckBox;
                if (usesFont && !c.hidden) {
                    k.fontId = doc.fontId(k.font);
                    k.face = doc.fonts[k.fontId].face;
                    k.ascent = ascentOf(*k.face, k.font.size);
                    k.lineH = lineHeight(*k.face, k.font.size);
                    k.digitWidth = textWidth(*k.face, k.font.size, "0");
                    // Up to the right edge of its band (the detail area's for
                    // flowing bands), never past the paper's.
                    const Thou originX = flowing(band.kind) ? layout.detail.x : band.x;
                    const Thou bandW = flowing(band.kind) ? layout.detail.width : band.width;
                    const Thou right = bandW > 0 ? std::min(bandW, layout.paper.width() - originX)
                                                 : layout.paper.width() - originX;
                    k.room = roomOf(band, c, roundThou(k.lineH), right, bandFont);
                    k.coveredLeft = coveredFromLeft(band, c, roundThou(k.lineH));
                    k.edge = std::max<Thou>(0, layout.paper.width() - originX - c.x);
                }
                k.amount = k.pageNumber || c.total ||
                           (k.picture && k.picture->kind() == PictureKind::Number);
                if (c.total) {
                    TotalState t;
                    t.def = &*c.total;
                    if (!c.variable.empty()) t.source = bound(c.variable, "total " + c.label);
                    t.level = c.total->reset == TotalReset::Group ? levelOf(c.total->group) : -1;
                    if (k.picture && k.picture->kind() == PictureKind::Number) t.places = k.picture->places();
                    if (t.source) t.kind = t.source->kind;
                    k.total = int(totals.size());
                    totals.push_back(t);
                } else if (!c.variable.empty() && !k.pageNumber) {
                    k.source = bound(c.variable, "control " + c.label);
                    if (!k.picture && k.source->kind == Value::Kind::Number) k.amount = true;
                }
                bs.ctls.push_back(std::move(k));
            }
            bands.push_back(std::move(bs));
        }
        // Which totals add on which band.
        for (std::size_t ti = 0; ti < totals.size(); ++ti) {
            const Total& def = *totals[ti].def;
            for (auto& bs : bands) {
                if (bs.b->kind != BandKind::Detail) continue;
                bool adds = def.tally.empty()
                                ? bs.b->inGroups
                                : std::find(def.tally.begin(), def.tally.end(), bs.b->name) != def.tally.end();
                if (adds) bs.tallies.push_back(int(ti));
            }
        }
    }

    void start() {
        doc.pages.clear();
        pageOpen = false;
        pageNo = 0;
        groupsOpen = false;
        breakValues.clear();
        for (auto& t : totals) t.reset();
        for (auto& bs : bands)
            for (auto& k : bs.ctls) {
                k.tag = k.c->tag;
                k.tagCached = false;
                k.snapshot.reset();
            }
    }

    // ------------------------------------------------------------ totals

    Value totalValue(const TotalState& t) const {
        switch (t.def->kind) {
            case TotalKind::Count: return Value::number(Decimal((long long)t.count));
            case TotalKind::Sum: return Value::number(t.sum);
            case TotalKind::Average:
                if (t.count == 0) return Value::number(Decimal());
                return Value::number(Decimal::divide(t.sum, Decimal((long long)t.count), t.places >= 0 ? t.places : 10));
            case TotalKind::Maximum: {
                Decimal m = t.max.value_or(Decimal());
                if (t.kind == Value::Kind::Date) return Value::date(std::int32_t(m.round(0).mantissa()));
                if (t.kind == Value::Kind::Time) return Value::time(std::int32_t(m.round(0).mantissa()));
                return Value::number(m);
            }
        }
        return Value::number(Decimal());
    }

    void tally(const BandState& bs) {
        for (int ti : bs.tallies) {
            TotalState& t = totals[std::size_t(ti)];
            ++t.count;
            if (t.def->kind == TotalKind::Count || !t.source) continue;
            Value v = t.source->read();
            Decimal d;
            if (v.kind() == Value::Kind::Text) {
                auto parsed = Decimal::tryParse(std::string(trimBlanks(v.str())));
                if (!parsed) continue;
                d = *parsed;
            } else {
                d = v.num();
            }
            // Sums add the values as printed: rounded to the places shown.
            if (t.places >= 0) d = d.round(t.places);
            if (t.def->kind == TotalKind::Maximum) {
                if (!t.max || d > *t.max) t.max = d;
            } else {
                t.sum += d;
            }
        }
    }

    void resetTotals(TotalReset reset, int level) {
        for (auto& t : totals)
            if (t.def->reset == reset && (reset != TotalReset::Group || t.level == level)) t.reset();
    }

    // ------------------------------------------------------------ text

    std::string printedText(const Ctl& k, bool useSnapshot) const {
        const Control& c = *k.c;
        const Picture* pic = k.picture ? &*k.picture : nullptr;
        std::string s;
        bool variable = true;
        if (k.pageNumber) {
            s = Value::number(Decimal((long long)pageNo)).format(pic);
        } else if (k.total >= 0) {
            s = totalValue(totals[std::size_t(k.total)]).format(pic);
        } else if (k.source) {
            s = useSnapshot && k.snapshot ? k.snapshot->format(pic) : k.source->format(pic);
        } else {
            s = c.text;
            variable = false;
        }
        if (pic && pic->kind() == PictureKind::Number) {
            s.erase(s.find_last_not_of(' ') + 1);
            s.erase(0, s.find_first_not_of(' '));
            return s;
        }
        if (variable) s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    TagId tagFor(Ctl& k, std::string_view printed) {
        if (k.tag.tagType != 1) return 0;
        bool fromText = k.tag.nameFromText;
        if (k.tagCached && !(fromText && k.source)) return k.tagCache;
        ItemTag t;
        t.name = fromText ? std::string(printed) : (k.tag.tagName.empty() ? k.c->label : k.tag.tagName);
        t.parent = k.tag.parentName;
        t.valueFromText = k.tag.valueFromText;
        t.cdata = k.tag.cdata;
        k.tagCache = doc.tagId(t);
        k.tagCached = true;
        return k.tagCache;
    }

    std::uint32_t addText(Page& page, std::string_view s) {
        std::uint32_t off = std::uint32_t(page.text.size());
        page.text.append(s);
        return off;
    }

    // The frame a box, a group box or a check box draws at (x, y).
    static BoxItem boxAt(const Control& c, Thou x, Thou y) {
        BoxItem b;
        b.x = x, b.y = y, b.width = c.width, b.height = c.height;
        b.border = c.border;
        b.fill = c.fill;
        b.lineWidth = c.lineWidth;
        return b;
    }

    // An item written to the outputs that keep values and never drawn: a
    // memo's whole text, a check box's value. `nameText` names the element
    // of a control named by its text.
    void addExportItem(Page& page, Ctl& k, Thou x, Thou y, std::string_view nameText, std::string_view value) {
        TextItem whole;
        whole.drawn = false;
        whole.x = whole.boxX = x;
        whole.y = y;
        whole.boxWidth = k.c->width;
        whole.font = k.fontId;
        whole.tag = tagFor(k, nameText);
        whole.textOffset = addText(page, value);
        whole.textLength = std::uint32_t(value.size());
        page.items.emplace_back(whole);
    }

    // Splits a memo into the lines it prints in `width`: at its line breaks
    // and, within a paragraph, before the word that would not fit.
    std::vector<std::string> wrap(const Ctl& k, const std::string& text, Thou width) const {
        // Widths add up in font units over the words and the blanks between
        // them, so a line is measured as it grows.
        const FontFace& face = *k.face;
        const int size = k.font.size;
        const long blank = textUnits(face, " ");
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string_view para(text.data() + start, end - start);
            if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
            std::string line;
            long lineUnits = 0;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t j = para.find(' ', i);
                if (j == std::string_view::npos) j = para.size();
                const std::string_view word = para.substr(i, j - i);
                const long wordUnits = textUnits(face, word);
                const long candidate = line.empty() ? wordUnits : lineUnits + blank + wordUnits;
                if (unitsToThou(face, size, candidate) <= width || line.empty()) {
                    if (!line.empty()) line += ' ';
                    line += word;
                    lineUnits = candidate;
                    // A single word wider than the box breaks between characters
                    // (never inside one).
                    while (unitsToThou(face, size, lineUnits) > width && charCount(line) > 1) {
                        const std::size_t first = charPrefix(line, 1);
                        std::size_t cut = charBoundary(line, line.size() - 1);
                        while (cut > first && textWidth(face, size, std::string_view(line).substr(0, cut)) > width)
                            cut = charBoundary(line, cut - 1);
                        lines.push_back(line.substr(0, cut));
                        line.erase(0, cut);
                        lineUnits = textUnits(face, line);
                    }
                } else {
                    lines.push_back(line);
                    line = word;
                    lineUnits = wordUnits;
                }
                i = j + 1;
            }
            lines.push_back(line);
            if (end == text.size()) break;
            start = end + 1;
        }
        return lines;
    }

    // ------------------------------------------------------------ drawing

    void render(BandState& bs, Thou ox, Thou oy, bool useSnapshot) {
        Page& page = doc.pages.back();
        for (auto& k : bs.ctls) {
            const Control& c = *k.c;
            if (c.hidden) continue;
            const Thou x = ox + c.x, y = oy + c.y;
            switch (c.kind) {
                case ControlKind::String:
                case ControlKind::PageNumber: {
                    std::string printed;
                    std::string_view s;
                    double w;
                    if (!k.pageNumber && k.total < 0 && !k.source) {
                        if (!k.fixedText) {
                            k.fixedText = printedText(k, false);
                            k.fixedWidth = textWidth(*k.face, k.font.size, *k.fixedText);
                        }
                        s = *k.fixedText;
                        w = k.fixedWidth;
                    } else {
                        printed = printedText(k, useSnapshot);
                        s = printed;
                        w = textWidth(*k.face, k.font.size, s);
                    }
                    TextItem t;
                    t.font = k.fontId;
                    t.align = c.align;
                    t.background = c.background;
                    t.y = y;
                    t.height = roundThou(k.lineH);
                    Thou boxW = c.width;
                    if (boxW <= 0) {
                        // Left-aligned text has the room up to the next
                        // control; other text keeps the picture's width
                        // (as wide as its characters), within that room.
                        const int chars = k.picture ? k.picture->width() : 0;
                        const Thou pictureW = roundThou(chars * k.digitWidth);
                        boxW = c.align == Align::Left || pictureW <= 0 ? k.room
                                                                    : std::min(std::max(pictureW, roundThou(w)), k.room);
                    }
                    t.boxX = x;
                    t.boxWidth = boxW;
                    // Held inside its box: a text is cut at a whole
                    // character, an amount shows "#" marks instead.
                    const std::string_view whole = s;
                    std::string marks;
                    double before = 0;
                    if (c.align == Align::Decimal)
                        before = textWidth(*k.face, k.font.size, s.substr(0, s.find('.')));
                    const double leftEdge = c.align == Align::Decimal ? double(boxW - c.decimalOffset) - before : 0;
                    // Blanks at the end take no ink: they may stand past the box.
                    const std::size_t inked = s.find_last_not_of(' ') + 1;
                    const double inkW = inked == s.size() ? w : textWidth(*k.face, k.font.size, s.substr(0, inked));
                    // The room the value's ink may take, by the first of
                    // these rules that holds for it:
                    // - a caption of the layout's own, left-aligned, stands
                    //   as its layout placed it, held only at the paper's edge;
                    // - a text held in its box (Control::heldInBox) keeps to
                    //   it: the box itself ends apart from what stands next;
                    // - any other left-aligned text has the room up to the
                    //   next control, whether its box is narrower (the room
                    //   past it is free) or wider (it stops at its neighbour);
                    // - an amount clear of its neighbour
                    //   (Control::clearOfNeighbour) keeps its figure, as its
                    //   marks, out of a neighbour's box that reaches into it;
                    // - anything else has its box.
                    const bool caption = !k.pageNumber && k.total < 0 && !k.source;
                    const bool left = c.align == Align::Left;
                    const bool leftCaption = caption && left;
                    const bool textHeldInBox = c.heldInBox && c.width > 0 && !caption && !k.amount && left;
                    const bool otherLeftText = !k.amount && left;
                    const bool amountClearOfNeighbour = c.clearOfNeighbour && c.width > 0 && k.amount && !k.pageNumber;
                    const Thou limit = leftCaption              ? std::max(boxW, k.edge)
                                       : textHeldInBox          ? std::min(boxW, k.room)
                                       : otherLeftText          ? k.room
                                       : amountClearOfNeighbour ? boxW - k.coveredLeft
                                                                : boxW;
                    // The "#" marks of a value its picture cannot hold keep,
                    // like any marks, to the room of the picture's digits: a
                    // neighbour on the left may take the rest of the box.
                    const bool pictureMarks = k.amount && k.picture && inked > 0 &&
                                              s.substr(0, inked).find_first_not_of('#') == std::string_view::npos &&
                                              inkW > std::ceil(k.picture->width() * k.digitWidth) + 0.5;
                    const bool fits = !pictureMarks && inkW <= double(limit) + 0.5 &&
                                      (c.align != Align::Decimal || (leftEdge >= -0.5 && leftEdge + w <= double(boxW) + 0.5));
                    Align align = c.align;
                    if (!fits) {
                        if (k.amount) {
                            const double mark = textWidth(*k.face, k.font.size, "#");
                            // As many as the box holds, in no more room
                            // than the picture's digits would take, clear
                            // of a neighbour's box that reaches into it.
                            double room = double(boxW - k.coveredLeft);
                            if (k.picture && k.picture->width() > 0)
                                room = std::min(room, std::ceil(k.picture->width() * k.digitWidth));
                            const double n = std::max(1.0, std::floor((room + 0.5) / mark));
                            marks.assign(std::size_t(n), '#');
                            s = marks;
                            if (align == Align::Decimal) align = Align::Right;
                        } else {
                            // A text cut short stops a blank before the end
                            // of its room, apart from what stands there; a
                            // value held in its box at the box's end, which
                            // stands apart already.
                            const Thou blank = textHeldInBox ? 0 : roundThou(textWidth(*k.face, k.font.size, " "));
                            s = s.substr(0, fittingPrefix(*k.face, k.font.size, s.substr(0, inked),
                                                          std::max<Thou>(0, limit - blank)));
                        }
                        w = textWidth(*k.face, k.font.size, s);
                    }
                    t.width = roundThou(w);
                    switch (align) {
                        case Align::Left: t.x = x; break;
                        case Align::Right: t.x = x + boxW - roundThou(w); break;
                        case Align::Center: t.x = x + (boxW - roundThou(w)) / 2; break;
                        case Align::Decimal: t.x = x + roundThou(leftEdge); break;
                    }
                    t.tag = tagFor(k, whole);
                    t.textOffset = addText(page, s);
                    t.textLength = std::uint32_t(s.size());
                    if (s.size() != whole.size()) {
                        t.wholeOffset = addText(page, whole);
                        t.wholeLength = std::uint32_t(whole.size());
                    }
                    page.items.emplace_back(t);
                    break;
                }
                case ControlKind::Text: {
                    std::string s = printedText(k, useSnapshot);
                    std::vector<std::string> lines = wrap(k, s, c.width > 0 ? c.width : k.room);
                    std::size_t fit = lines.size();
                    if (!choice::kMemoGrows && c.height > 0) {
                        std::size_t room = std::size_t(std::max<double>(1.0, std::floor(double(c.height) / k.lineH)));
                        fit = std::min(fit, room);
                    }
                    std::string shown;
                    for (std::size_t i = 0; i < fit; ++i) {
                        if (i) shown += '\n';
                        shown += lines[i];
                    }
                    // One item carries the text for export; the lines are drawn.
                    addExportItem(page, k, x, y, shown, shown);
                    for (std::size_t i = 0; i < fit; ++i) {
                        TextItem t;
                        t.x = t.boxX = x;
                        t.boxWidth = c.width;
                        t.y = y + roundThou(double(i) * k.lineH);
                        t.height = roundThou(k.lineH);
                        t.width = roundThou(textWidth(*k.face, k.font.size, lines[i]));
                        t.font = k.fontId;
                        t.background = c.background;
                        t.textOffset = addText(page, lines[i]);
                        t.textLength = std::uint32_t(lines[i].size());
                        page.items.emplace_back(t);
                    }
                    break;
                }
                case ControlKind::Box:
                case ControlKind::GroupBox: {
                    BoxItem b = boxAt(c, x, y);
                    if (c.kind == ControlKind::GroupBox) {
                        b.framed = true;
                        b.font = k.fontId;
                        b.captionOffset = addText(page, c.text);
                        b.captionLength = std::uint32_t(c.text.size());
                        b.tag = tagFor(k, c.text);
                    }
                    page.items.emplace_back(b);
                    break;
                }
                case ControlKind::CheckBox: {
                    const Value v = k.source->read();
                    const std::string value = v.format(nullptr);
                    const std::string_view shown = trimBlanks(value);
                    const bool ticked = v.kind() == Value::Kind::Text ? !shown.empty() && shown != "0"
                                                                      : v.num() != Decimal();
                    // One item carries the value for export; the square, its
                    // tick and its caption are drawn.
                    addExportItem(page, k, x, y, c.text, shown);
                    BoxItem b = boxAt(c, x, y);
                    b.border = c.border.value_or(colors::black);
                    page.items.emplace_back(b);
                    if (ticked) {
                        // A tick in two strokes, from the left down to the
                        // lowest point and up to the top right.
                        const Thou w = c.width, h = c.height;
                        const Thou lowX = x + w * 2 / 5, lowY = y + h * 4 / 5;
                        const Thou stroke = std::max<Thou>(c.lineWidth, w / 8);
                        LineItem down, up;
                        down.x1 = x + w / 5, down.y1 = y + h / 2, down.x2 = lowX, down.y2 = lowY;
                        up.x1 = lowX, up.y1 = lowY, up.x2 = x + w * 4 / 5, up.y2 = y + h / 5;
                        down.width = up.width = stroke;
                        down.color = up.color = c.border.value_or(colors::black);
                        page.items.emplace_back(down);
                        page.items.emplace_back(up);
                    }
                    if (!c.text.empty()) {
                        TextItem t;
                        t.x = t.boxX = x + c.width + roundThou(k.digitWidth / 2);
                        t.y = y + (c.height - roundThou(k.lineH)) / 2;
                        t.height = roundThou(k.lineH);
                        t.width = roundThou(textWidth(*k.face, k.font.size, c.text));
                        t.boxWidth = t.width;
                        t.font = k.fontId;
                        t.textOffset = addText(page, c.text);
                        t.textLength = std::uint32_t(c.text.size());
                        page.items.emplace_back(t);
                    }
                    break;
                }
                case ControlKind::Line: {
                    LineItem l;
                    l.x1 = x, l.y1 = y, l.x2 = x + c.width, l.y2 = y + c.height;
                    l.width = c.lineWidth;
                    l.color = c.border.value_or(colors::black);
                    page.items.emplace_back(l);
                    break;
                }
                case ControlKind::Image: {
                    ImageItem im;
                    im.x = x, im.y = y, im.width = c.width, im.height = c.height;
                    im.image = doc.imageId(c.image);
                    page.items.emplace_back(im);
                    break;
                }
            }
        }
    }

    // ------------------------------------------------------------ pages

    void newPage() {
        ++pageNo;
        Page p;
        p.number = pageNo;
        p.width = layout.paper.width();
        p.height = layout.paper.height();
        if (!doc.pages.empty()) {
            // Pages of a report are much alike: room for what the last one held.
            p.items.reserve(doc.pages.back().items.size());
            p.text.reserve(doc.pages.back().text.size());
        }
        doc.pages.push_back(std::move(p));
        pageOpen = true;
        cursor = layout.detail.y;
        resetTotals(TotalReset::Page, -1);
        if (form >= 0) render(bands[std::size_t(form)], bands[std::size_t(form)].b->x, bands[std::size_t(form)].b->y, false);
        if (pageHeader >= 0) {
            BandState& h = bands[std::size_t(pageHeader)];
            render(h, h.b->x, h.b->y, false);
        }
    }

    void endPage() {
        if (!pageOpen) return;
        if (pageFooter >= 0) {
            BandState& f = bands[std::size_t(pageFooter)];
            render(f, f.b->x, f.b->y, false);
        }
        pageOpen = false;
    }

    // Where a flowing band's controls go (its place and its offset); nullopt
    // for a band of zero height, which takes no room and starts no page.
    std::optional<std::pair<Thou, Thou>> place(const BandState& bs) {
        const Thou h = bs.b->height;
        if (h <= 0) return std::nullopt;
        const Thou bottom = layout.detail.y + layout.detail.height;
        if (!pageOpen) {
            newPage();
        } else if (cursor + h > bottom && cursor > layout.detail.y) {
            endPage();
            newPage();
        }
        std::pair<Thou, Thou> origin{layout.detail.x + bs.b->offsetX, cursor + bs.b->offsetY};
        cursor += h;
        return origin;
    }

    void flow(int band, bool useSnapshot) {
        if (band < 0) return;
        BandState& bs = bands[std::size_t(band)];
        if (auto at = place(bs)) render(bs, at->first, at->second, useSnapshot);
    }

    void closeGroups(std::size_t from) {
        for (std::size_t j = layout.breaks.size(); j-- > from;) {
            flow(groupFooter[j], true);
            resetTotals(TotalReset::Group, int(j));
        }
    }

    // Opens the groups from level `from` in, before the band `first` that
    // starts them. A group header never stands alone at the foot of a page:
    // when the headers and that first band do not fit together below the
    // cursor, they start the next page.
    void openGroups(std::size_t from, const BandState& first) {
        Thou together = std::max<Thou>(first.b->height, 0);
        bool headers = false;
        for (std::size_t j = from; j < layout.breaks.size(); ++j)
            if (groupHeader[j] >= 0 && bands[std::size_t(groupHeader[j])].b->height > 0) {
                together += bands[std::size_t(groupHeader[j])].b->height;
                headers = true;
            }
        const Thou bottom = layout.detail.y + layout.detail.height;
        if (headers && pageOpen && cursor > layout.detail.y && cursor + together > bottom) {
            endPage();
            newPage();
        }
        for (std::size_t j = from; j < layout.breaks.size(); ++j) flow(groupHeader[j], false);
    }

    void printDetail(BandState& bs) {
        const std::size_t n = layout.breaks.size();
        if (bs.b->inGroups && n > 0) {
            std::vector<Value> now;
            now.reserve(n);
            for (const auto* s : breakSources) now.push_back(s->read());
            if (!groupsOpen) {
                openGroups(0, bs);
                groupsOpen = true;
            } else {
                std::size_t i = 0;
                while (i < n && now[i] == breakValues[i]) ++i;
                if (i < n) {
                    closeGroups(i);
                    openGroups(i, bs);
                }
            }
            breakValues = std::move(now);
        } else if (!bs.b->inGroups && groupsOpen && choice::kCloseGroupsBeforeGrandTotal) {
            closeGroups(0);
            groupsOpen = false;
        }
        auto at = place(bs);
        tally(bs);
        if (at) render(bs, at->first, at->second, false);
        if (bs.b->inGroups && n > 0) {
            // What the group footers show when their group ends.
            for (int f : groupFooter)
                if (f >= 0)
                    for (auto& k : bands[std::size_t(f)].ctls)
                        if (k.source) k.snapshot = k.source->read();
        }
    }

    Document finish() {
        if (groupsOpen) closeGroups(0);
        groupsOpen = false;
        endPage();
        Document out = std::move(doc);
        doc = Document();
        // The report stays usable for another run: keep the fonts known.
        doc.fonts = out.fonts;
        return out;
    }
};

Report::Report(Layout layout, const Bindings& bindings) : layout_(std::move(layout)), bindings_(bindings) {
    layout_.validate();
}

Report::~Report() = default;

void Report::open() {
    impl_ = std::make_unique<Impl>(layout_, bindings_);
    impl_->compile();
    impl_->start();
    open_ = true;
}

void Report::print(std::string_view band) {
    if (!open_) throw ReportError("report " + layout_.name + " is not open");
    for (auto& bs : impl_->bands)
        if (bs.b->kind == BandKind::Detail && bs.b->name == band) {
            impl_->printDetail(bs);
            return;
        }
    throw ReportError("report " + layout_.name + " has no detail band \"" + std::string(band) + "\"");
}

Document Report::finish() {
    if (!open_) throw ReportError("report " + layout_.name + " is not open");
    Document d = impl_->finish();
    open_ = false;
    return d;
}

void Report::discard() {
    open_ = false;
    impl_.reset();
}

ControlRef Report::control(std::string_view label) const {
    for (std::size_t b = 0; b < layout_.bands.size(); ++b)
        for (std::size_t c = 0; c < layout_.bands[b].controls.size(); ++c)
            if (layout_.bands[b].controls[c].label == label) return {int(b), int(c)};
    return {};
}

std::vector<ControlRef> Report::controls(std::string_view label) const {
    std::vector<ControlRef> out;
    for (std::size_t b = 0; b < layout_.bands.size(); ++b)
        for (std::size_t c = 0; c < layout_.bands[b].controls.size(); ++c)
            if (layout_.bands[b].controls[c].label == label) out.push_back({int(b), int(c)});
    return out;
}

const Control& Report::at(ControlRef ref) const {
    if (!ref.valid() || std::size_t(ref.band) >= layout_.bands.size() ||
        std::size_t(ref.control) >= layout_.bands[std::size_t(ref.band)].controls.size())
        throw ReportError("report " + layout_.name + ": no such control");
    return layout_.bands[std::size_t(ref.band)].controls[std::size_t(ref.control)];
}

void Report::setAttribute(ControlRef ref, std::string_view target, std::string_view name, std::string_view value) {
    at(ref);
    if (!open_) throw ReportError("report " + layout_.name + " is not open");
    // Only the XML target reads attributes; the others receive none.
    if (!equalsNoCase(trimBlanks(target), "XML")) return;
    auto& k = impl_->bands[std::size_t(ref.band)].ctls[std::size_t(ref.control)];
    ExportTag& t = k.tag;
    if (equalsNoCase(name, "TagType")) t.tagType = std::atoi(std::string(trimBlanks(value)).c_str());
    else if (equalsNoCase(name, "TagName")) t.tagName = std::string(value);
    else if (equalsNoCase(name, "ValueFromText")) t.valueFromText = truthy(value);
    else if (equalsNoCase(name, "NameFromText")) t.nameFromText = truthy(value);
    else if (equalsNoCase(name, "TagParentName")) t.parentName = std::string(value);
    else if (equalsNoCase(name, "ValueAsCData")) t.cdata = truthy(value);
    else throw ReportError("unknown export attribute \"" + std::string(name) + "\"");
    k.tagCached = false;
}

const ExportTag& Report::tag(ControlRef ref) const {
    const Control& c = at(ref);
    if (!open_) return c.tag;
    return impl_->bands[std::size_t(ref.band)].ctls[std::size_t(ref.control)].tag;
}

std::string Report::textOf(ControlRef ref) const {
    const Control& c = at(ref);
    if (!open_) return c.text;
    return impl_->printedText(impl_->bands[std::size_t(ref.band)].ctls[std::size_t(ref.control)], false);
}

Value Report::totalValue(std::string_view label) const {
    ControlRef ref = control(label);
    if (!ref.valid() || !open_) throw ReportError("report " + layout_.name + ": no open total " + std::string(label));
    const auto& k = impl_->bands[std::size_t(ref.band)].ctls[std::size_t(ref.control)];
    if (k.total < 0) throw ReportError("report " + layout_.name + ": " + std::string(label) + " is not a total");
    return impl_->totalValue(impl_->totals[std::size_t(k.total)]);
}

void Report::setPageNumberControl(std::string_view label) {
    ControlRef ref = control(label);
    if (!ref.valid() || !open_) throw ReportError("report " + layout_.name + ": no open control " + std::string(label));
    auto& k = impl_->bands[std::size_t(ref.band)].ctls[std::size_t(ref.control)];
    k.pageNumber = true;
    k.source = nullptr;
}

int Report::pageCount() const { return open_ ? impl_->pageNo : 0; }

int Report::currentPage() const { return open_ && impl_->pageOpen ? impl_->pageNo : 0; }

}  // namespace qm::report
