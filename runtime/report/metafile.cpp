/*
 * Keeps a document's fonts, tags and images in tables without repeats and hands out ids for them,
 * adding an entry on first use.
 */
#include "qm/report/metafile.h"

#include "qm/report/fonts.h"

namespace qm::report {

FontId Document::fontId(const Font& font) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].font == font) return FontId(i);
    const FontFace& face = FontLibrary::instance().face(font);
    fonts.push_back(FontUse{font, &face});
    return FontId(fonts.size() - 1);
}

TagId Document::tagId(const ItemTag& tag) {
    // The zero bytes keep the two names apart: "ab" with "c" and "a" with "bc" give different
    // keys.
    std::string key;
    key.reserve(tag.name.size() + tag.parent.size() + 3);
    key += tag.name;
    key += '\0';
    key += tag.parent;
    key += '\0';
    key += tag.valueFromText ? '1' : '0';
    key += tag.cdata ? '1' : '0';
    auto it = tagIndex_.find(key);
    if (it != tagIndex_.end()) return it->second;
    tags.push_back(tag);
    // Taken after the push, so tag ids start at 1, while font and image ids start at 0.
    TagId id = TagId(tags.size());
    tagIndex_.emplace(std::move(key), id);
    return id;
}

std::uint32_t Document::imageId(const std::shared_ptr<const RgbImage>& image) {
    // Compares pointers, not pixels: equal images held by separate objects are stored twice.
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i] == image) return std::uint32_t(i);
    images.push_back(image);
    return std::uint32_t(images.size() - 1);
}

}  // namespace qm::report
