#include "tools/assetgen/RegionArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>

#include "tools/assetgen/ShapeKit.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// "okBtn" reads "ok", "popBgS" stays: the corner label of a region without a caption.
std::string shortName(const std::string& name) {
  std::string out = name;
  if (out.size() > 3 && out.compare(out.size() - 3, 3, "Btn") == 0) out.resize(out.size() - 3);
  return out;
}

// What a region without a caption shows: its short name, with its language or frame number, so the
// frames of a strip stay apart ("ok EN", "alarmTxt 3").
std::string fallbackLabel(const std::string& name, const FrameInfo& f) {
  static const char* const langs[] = {"KO", "EN", "JA"};
  std::string out = shortName(name);
  if (f.lang >= 0 && f.lang < 3) return out + " " + langs[f.lang] + (f.state ? " 2" : "");
  if (f.count > 1) return out + " " + std::to_string(f.index);
  return out;
}

// The colour of a numbered frame when its look steps the colour from frame to frame.
Rgba frameColour(const Look& look, Rgba base, const FrameInfo& f) {
  bool numbered = f.lang < 0 && f.count > 1;
  std::string mode = look.frames.empty() ? (numbered ? "variant" : "") : look.frames;
  if (f.item >= 0 && !look.palette.empty()) return RegionArt::paletteColour(look.palette, f.item, base);
  if (mode == "variant" && numbered) return RegionArt::paletteColour(look.palette, f.index, base);
  return base;
}

// The look of the picture a button or a row shows beside its words ("food/cake" in its icon colour).
Look iconLook(const Look& look) {
  auto slash = look.icon.find('/');
  Look pictured;
  pictured.kind = look.icon.substr(0, slash);
  pictured.shape = slash == std::string::npos ? "" : look.icon.substr(slash + 1);
  pictured.colour = look.iconColour;
  return pictured;
}

}  // namespace

FrameInfo RegionArt::settled(const Look& look, const FrameInfo& frame) {
  FrameInfo f = frame;
  if (f.lang < 0 && look.lang >= 0) f.lang = look.lang;
  if (look.item >= 0) f.item = look.item;
  if (look.frames == "states" && f.lang < 0) f.state = f.index % 2;  // on/off, closed/open
  return f;
}

std::string RegionArt::wordsOf(const Look& look, const FrameInfo& f) {
  if (f.index >= 0 && f.index < static_cast<int>(look.captions.size())) return look.captions[f.index];
  return look.caption[f.lang >= 0 && f.lang < 3 ? f.lang : 1];
}

// A shape its kind does not draw (a rule's shape under a name's other kind) is refused, not guessed.
void checkShape(const std::string& kind, const std::string& shape) {
  if (!shape.empty() && !Looks::shapesOf(kind).count(shape))
    throw std::invalid_argument("unknown " + kind + " shape \"" + shape + "\"");
}

Script scriptOf(int lang) {
  return lang == 0 ? Script::Korean : lang == 2 ? Script::Japanese : Script::Latin;
}

Rgba RegionArt::paletteColour(const std::string& palette, int item, Rgba base) {
  static const Rgba skin[] = {{250, 218, 196}, {241, 196, 160}, {232, 180, 143}, {214, 158, 120},
                              {190, 136, 99},  {160, 108, 76},  {255, 226, 206}, {236, 190, 170}};
  static const Rgba hair[] = {{94, 58, 34},    {40, 34, 32},   {204, 150, 64}, {140, 74, 42},
                              {228, 196, 98},  {178, 72, 108}, {70, 88, 156},  {214, 110, 58},
                              {236, 224, 196}, {122, 62, 160}, {62, 138, 106}, {236, 120, 160}};
  static const Rgba metal[] = {{232, 192, 80}, {200, 204, 212}, {232, 168, 160}, {120, 200, 230},
                               {150, 90, 200}, {90, 200, 140},  {240, 110, 110}};
  // The six cakes by their main fruit: strawberry, chocolate, mango, sweet potato, cherry, blueberry.
  static const Rgba cake[] = {{232, 64, 84},  {120, 70, 40}, {245, 166, 35},
                              {154, 79, 154}, {200, 16, 46}, {59, 79, 168}};
  int i = std::max(0, item);
  if (palette == "cake") return cake[i % std::size(cake)].withAlpha(base.a);
  if (palette == "skin") return skin[i % std::size(skin)].withAlpha(base.a);
  if (palette == "hair") return hair[i % std::size(hair)].withAlpha(base.a);
  if (palette == "metal") return metal[i % std::size(metal)].withAlpha(base.a);
  static const double lightness[] = {1.0, 0.78, 1.22};
  if (palette == "cloth" || palette == "bright") {
    // The golden angle keeps neighbours far apart on the colour wheel however many items there are.
    Rgba vivid = Rgba{236, 92, 120, base.a}.hueShifted(i * 137.508);
    return vivid.shaded(lightness[(i / 3) % 3]);
  }
  return base.hueShifted(i * 47.0).shaded(lightness[i % 3]);
}

Letters lettersOf(const std::string& s) {
  Letters out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::uint32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.hangul = out.hangul || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) ||
                 (cp >= 0x3130 && cp <= 0x318F);
    out.kana = out.kana || (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0xFF00 && cp <= 0xFFEF);
    out.kanji = out.kanji || (cp >= 0x4E00 && cp <= 0x9FFF);
    out.latin = out.latin || (cp < 0x80 && std::isalpha(static_cast<int>(cp)));
    i += len;
  }
  return out;
}

// Latin covers the symbols (a note, an arrow) that the other two fonts lack.
Script scriptFor(const std::string& s, Script asked) {
  Letters l = lettersOf(s);
  if (l.hangul) return Script::Korean;
  if (l.kana) return Script::Japanese;
  if (l.kanji) return asked == Script::Korean ? Script::Korean : Script::Japanese;
  return Script::Latin;
}

void RegionArt::text(Canvas& c, const std::string& s, Script script, Rgba colour, Rgba outline, int x, int y,
                     int w, int h) const {
  if (s.empty() || w < 2 || h < 2) return;
  script = scriptFor(s, script);
  int pad = outline.a ? (h >= 30 ? 2 : 1) : 0;
  Canvas t = _font.render(s, colour, std::max(1, w - 2 * pad), std::max(1, h - 2 * pad), script);
  int tx = x + (w - t.width()) / 2, ty = y + (h - t.height()) / 2;
  if (pad)
    for (int dy = -pad; dy <= pad; ++dy)
      for (int dx = -pad; dx <= pad; ++dx)
        if (dx || dy) c.blitTinted(t, tx + dx, ty + dy, outline);
  c.blit(t, tx, ty);
}

Canvas RegionArt::draw(const Look& look, Rgba family, int w, int h, const std::string& name,
                       const FrameInfo& frame) const {
  FrameInfo f = settled(look, frame);
  Rgba base = look.colour.empty() ? family : Rgba::parse(look.colour);
  const std::string& kind = look.kind.empty() ? std::string("icon") : look.kind;
  if (kind == "blob") return blob(w, h);
  if (kind == "digit") return digit(base, w, h, f);
  if (kind == "panel") return panel(look, base, w, h, name, f);
  if (kind == "effect") return effect(look, base, w, h, f);
  if (kind == "food") return food(look, base, w, h, f);
  if (kind == "part") return part(look, base, w, h, f);
  Canvas c = kind == "button"  ? button(look, base, w, h, name, f)
             : kind == "plate" ? plate(look, base, w, h, name, f)
                               : icon(look, base, w, h, name, f);
  if (f.lang >= 0 && f.lang < 3 && h >= 20) {
    // A small language tag in the corner: frames whose words agree ("OK" in English and Japanese) stay
    // apart, and a reviewer sees which language frame the game picked.
    static const char* const tags[] = {"KO", "EN", "JA"};
    Canvas tag = _font.render(tags[f.lang], Rgba{255, 255, 255, 190}, w / 4, std::clamp(h / 6, 7, 10));
    int tx = w - tag.width() - std::max(2, w / 12), ty = h - tag.height() - std::max(2, h / 10);
    c.blitTinted(tag, tx + 1, ty + 1, Rgba{0, 0, 0, 110});
    c.blit(tag, tx, ty);
  }
  return c;
}

Canvas RegionArt::panel(const Look& look, Rgba colour, int w, int h, const std::string& name,
                        const FrameInfo& f) const {
  checkShape("panel", look.shape);
  Canvas c(w, h);
  Rgba fill = frameColour(look, colour, f);
  Rgba edge = fill.shaded(0.62);
  double m = std::min(w, h);
  double r = std::clamp(m / 10, 3.0, 18.0), border = std::clamp(m / 70, 1.0, 3.0);
  if (look.shape == "stripes" || look.shape == "planks") {  // wallpaper and floorboards, edge to edge
    c.fill(fill);
    bool floor = look.shape == "planks";
    int step = floor ? std::max(8, h / 8) : std::max(8, w / 12);
    for (int i = 0; i * step < (floor ? h : w); ++i) {
      if (floor) {
        c.fillRoundedRect(0, i * step, w, 2, 0, fill.shaded(0.8));
        double joint = (i % 2 ? 0.3 : 0.7) * w;
        c.fillRoundedRect(joint, i * step, 2, step, 0, fill.shaded(0.85));
      } else if (i % 2) {
        c.fillRoundedRect(i * step, 0, step, h, 0, fill.shaded(1.08));
      }
    }
    if (floor) c.shadeRows(0, 0, w, h, 0.85, 1.05);
  } else if (look.shape == "screen") {  // a whole screen: no corners, a soft fall of light from the top
    c.fill(fill);
    c.shadeRows(0, 0, w, h, 1.18, 0.9);
    for (int i = 0; i < 6; ++i)  // a few faint rounds, so a full-screen picture is not one flat colour
      c.fillEllipse(w * (0.15 + 0.14 * i), h * (0.2 + 0.12 * ((i * 3) % 5)), m * 0.12, m * 0.12,
                    Rgba{255, 255, 255, 34});
  } else if (look.shape == "bubble") {
    double tail = std::min(h * 0.22, 24.0);
    c.fillPolygon({{w * 0.18, h - tail - 2}, {w * 0.34, h - tail - 2}, {w * 0.14, double(h)}}, edge);
    c.fillRoundedRect(0, 0, w, h - tail, r * 1.6, edge);
    c.fillRoundedRect(border, border, w - 2 * border, h - tail - 2 * border, r * 1.6 - border, fill);
    c.fillPolygon(
        {{w * 0.19, h - tail - 3 * border}, {w * 0.32, h - tail - 3 * border}, {w * 0.16, h - 2.5 * border}},
        fill);
  } else {
    c.fillRoundedRect(0, 0, w, h, r, edge);
    c.fillRoundedRect(border, border, w - 2 * border, h - 2 * border, r - border, fill);
    c.shadeRows(int(border), int(border), int(w - border), int(h - border), 1.1, 0.93);
    if (look.shape == "wood")
      for (int i = 1; i < 5; ++i)
        c.line({border * 2, h * i / 5.0}, {w - border * 2, h * i / 5.0}, std::max(1.0, m / 90),
               fill.shaded(0.8));
    if (look.shape == "tile") {
      int step = std::max(4, w / 4);
      for (int y = 0; y < h; y += step)
        for (int x = (y / step) % 2 * step; x < w; x += 2 * step)
          c.fillRoundedRect(x, y, step, step, 0, fill.shaded(1.12).withAlpha(200));
    }
    if (look.shape == "window")  // a pane inside the frame: what the game lays over it stays readable
      c.fillRoundedRect(m * 0.08, m * 0.08, w - m * 0.16, h - m * 0.16, r * 0.6, fill.shaded(1.3));
  }
  if (f.state == 1) {  // the second state of a panel (a chosen cell): a bright frame round it
    double k = std::max(2.0, m / 30);
    c.fillRoundedRect(0, 0, w, k, 0, Rgba{255, 140, 60, 255});
    c.fillRoundedRect(0, h - k, w, k, 0, Rgba{255, 140, 60, 255});
    c.fillRoundedRect(0, 0, k, h, 0, Rgba{255, 140, 60, 255});
    c.fillRoundedRect(w - k, 0, k, h, 0, Rgba{255, 140, 60, 255});
  }
  if (look.shape == "award") {
    // A card of the series: sky blue for a game played, gold for one at the top level, grey for one not
    // played, pale and empty for no game. The title band along the top is deep where the game writes its
    // title in white and light where it writes it dark.
    static const Rgba cards[] = {
        {150, 200, 240, 255}, {250, 214, 90, 255}, {200, 200, 204, 255}, {240, 236, 232, 255}};
    static const Rgba bands[] = {
        {40, 110, 180, 255}, {255, 238, 160, 255}, {232, 232, 236, 255}, {0, 0, 0, 0}};
    int k = std::clamp(f.index, 0, 3);
    c.fillRoundedRect(0, 0, w, h, r, cards[k].shaded(0.7));
    c.fillRoundedRect(border, border, w - 2 * border, h - 2 * border, r - border, cards[k]);
    if (bands[k].a) c.fillRoundedRect(border * 3, border * 3, w - 6 * border, h * 0.19, r * 0.6, bands[k]);
  }
  if (look.shape == "prizes") {
    // A gift box's panel lists what it can give, in its lower half under the game's caption: one tile
    // per prize, its coins and its amount.
    int n = static_cast<int>(look.captions.size());
    double tw = w * 0.27, th = h * 0.17;
    for (int i = 0; i < n; ++i) {
      double tx = w * 0.08 + (i % 3) * w * 0.3, ty = h * 0.47 + (i / 3) * (th + h * 0.03);
      c.fillRoundedRect(tx, ty, tw, th, r * 0.5, fill.shaded(0.9));
      Canvas heap(int(tw), int(th * 0.62));
      heap.fill(Rgba{0, 0, 0, 0});
      Look coin;
      coin.kind = "icon", coin.shape = "prize";
      FrameInfo k;
      k.index = i;
      item(heap, coin, "prize", fill, heap.width(), heap.height(), k);
      c.blit(heap, int(tx), int(ty + th * 0.04));
      text(c, look.captions[i], Script::Latin, Rgba{110, 60, 30, 255}, {0, 0, 0, 0}, int(tx + 2),
           int(ty + th * 0.64), int(tw - 4), int(th * 0.32));
    }
  }
  std::string caption = look.shape == "prizes" ? std::string() : wordsOf(look, f);
  if (!caption.empty() && look.captionAt > 0)  // a mark at its place, as tall as the panel
    text(c, caption, scriptOf(f.lang), fill.ink(), fill.shaded(1.3), int(w * look.captionAt - h * 0.3),
         int(h * 0.1), int(h * 0.6), int(h * 0.8));
  else if (!caption.empty())  // a title screen's name across its middle
    text(c, caption, scriptOf(f.lang), fill.ink(), fill.shaded(1.3), w / 10, int(h * 0.38), w * 8 / 10,
         int(h * 0.16));
  // The name, small, in the bottom-right corner: a reviewer can still tell which picture this is.
  std::string label = fallbackLabel(name, f);
  int lh = std::clamp(h / 7, 7, 13), lw = std::min(w - 4, std::max(20, w / 2));
  Canvas t = _font.render(label, fill.ink().withAlpha(110), lw, lh);
  c.blit(t, int(w - t.width() - r / 2 - border), int(h - t.height() - border - 1));
  return c;
}

Canvas RegionArt::button(const Look& look, Rgba colour, int w, int h, const std::string& name,
                         const FrameInfo& f) const {
  checkShape("button", look.shape);
  Canvas c(w, h);
  std::string face = f.state == 1 ? (look.second.empty() ? "pressed" : look.second) : "up";
  bool round = look.shape == "round" || (look.shape.empty() && std::abs(w - h) <= 6);
  double depth = std::max(2.0, std::round(h / 12.0));
  Rgba body = frameColour(look, colour, f);
  if (face == "locked") body = body.greyed().shaded(1.1);
  if (face == "done") body = body.greyed().shaded(0.85);
  bool sunk = face == "pressed" || face == "done";
  auto shape = [&](double x, double y, double bw, double bh, Rgba col) {
    if (round)
      c.fillEllipse(x + bw / 2, y + bh / 2, bw / 2, bh / 2, col);
    else
      c.fillRoundedRect(x, y, bw, bh, std::min(bw, bh) / 3.2, col);
  };
  double faceY = sunk ? depth : 0, faceH = h - depth;
  // The raised edge below the face; a pressed face sits down on it, showing none.
  shape(0, depth, w, faceH, body.shaded(0.5));
  shape(0, faceY, w, faceH, body.shaded(0.72));
  double bw = std::max(1.0, std::min(w, h) / 28.0);
  shape(bw, faceY + bw, w - 2 * bw, faceH - 2 * bw, sunk ? body.shaded(0.82) : body);
  if (sunk) {
    c.shadeRows(0, int(faceY), w, int(faceY + depth * 2), 0.75, 1.0);  // the shadow of the rim inside
  } else {
    // Gloss on the upper half: the face bulges towards the player.
    if (round)
      c.fillEllipse(w / 2.0, faceY + faceH * 0.3, w * 0.36, faceH * 0.2, Rgba{255, 255, 255, 70});
    else
      c.fillRoundedRect(w * 0.08, faceY + faceH * 0.1, w * 0.84, faceH * 0.36, faceH * 0.18,
                        Rgba{255, 255, 255, 64});
  }
  std::string caption = wordsOf(look, f);
  if (caption.empty()) caption = fallbackLabel(name, f);
  // A blank caption under a picture: the picture alone says what the button does, in every language.
  bool pictureOnly = !look.icon.empty() && caption.find_first_not_of(' ') == std::string::npos;
  Rgba ink{255, 255, 255, 255}, rim = body.shaded(0.4);
  if (face == "locked") ink = {235, 235, 235, 200}, rim = Rgba{90, 90, 90, 255};
  // A round face's caption may reach over the rim a little: a long word stays large enough to read.
  double inset = round ? std::min(w, h) * 0.06 : std::max(3.0, h / 10.0);
  double captionY = faceY + faceH * (round ? 0.25 : 0.14), captionH = faceH * (round ? 0.5 : 0.72);
  if (!look.icon.empty()) {  // a picture of the button's meaning above its word
    Look pictured = iconLook(look);
    int side = std::max(4, int(faceH * (pictureOnly ? 0.74 : 0.46)));
    Canvas pic = draw(pictured, Rgba{255, 255, 255, 255}, side, side, name, FrameInfo{});
    if (face == "locked") pic.grey();
    c.blit(pic, (w - side) / 2, int(faceY + (pictureOnly ? (faceH - side) / 2 : faceH * 0.1)));
    captionY = faceY + faceH * 0.56, captionH = faceH * 0.3;
  }
  if (look.keepClear == "bottom") captionY = faceY + faceH * 0.06, captionH = faceH * 0.44;
  if (look.keepClear == "top") captionY = faceY + faceH * 0.56, captionH = faceH * 0.4;
  text(c, caption, scriptOf(f.lang), ink, rim, int(inset), int(captionY), int(w - 2 * inset), int(captionH));
  double s = std::min(w, h) * 0.34;
  if (face == "locked") shapes::padlock(c, w - s * 0.95, 1, s, Rgba{246, 200, 70, 255});
  if (face == "done") shapes::tick(c, w - s * 1.05, faceY + 2, s, Rgba{90, 200, 100, 255});
  if (face == "off")  // a switch turned off: struck through
    c.line({w * 0.22, faceY + faceH * 0.22}, {w * 0.78, faceY + faceH * 0.78}, std::max(2.0, s * 0.14),
           Rgba{220, 50, 50, 255});
  return c;
}

Canvas RegionArt::plate(const Look& look, Rgba colour, int w, int h, const std::string& name,
                        const FrameInfo& f) const {
  checkShape("plate", look.shape);
  Canvas c(w, h);
  Rgba fill = frameColour(look, colour, f);
  if (look.shape != "badge") fill = fill.shaded(1.35);
  Rgba edge = fill.shaded(0.66);
  double r = look.shape == "card" || look.shape == "row" ? std::min(w, h) / 6.0 : h / 2.0;
  double inset = 0;
  if (look.shape == "ribbon") {  // a title banner with notched ends
    double n = std::min(h * 0.45, w * 0.1);
    c.fillPolygon({{0, h * 0.2}, {n * 1.6, h * 0.2}, {n * 1.6, h * 0.95}, {0, h * 0.95}, {n * 0.7, h * 0.57}},
                  edge.shaded(0.85));
    c.fillPolygon({{double(w), h * 0.2},
                   {w - n * 1.6, h * 0.2},
                   {w - n * 1.6, h * 0.95},
                   {double(w), h * 0.95},
                   {w - n * 0.7, h * 0.57}},
                  edge.shaded(0.85));
    inset = n;
    r = h * 0.2;
  }
  double bw = std::max(1.0, h / 20.0);
  c.fillRoundedRect(inset, 0, w - 2 * inset, h, r, edge);
  c.fillRoundedRect(inset + bw, bw, w - 2 * inset - 2 * bw, h - 2 * bw, r - bw, fill);
  std::string caption = wordsOf(look, f);
  if (caption.empty()) caption = fallbackLabel(name, f);
  bool badge = look.shape == "badge";
  double pad = look.shape == "ribbon" ? inset * 0.55 + 3 : std::max(2.0, std::min(r, h * 0.5) * 0.6);
  if (look.shape == "row") {
    // A row's label: its picture and words on the left, the right part free for the button or the
    // count the game lays over it.
    double side = h * 0.62;
    if (!look.icon.empty()) {
      c.blit(draw(iconLook(look), Rgba{255, 255, 255, 255}, int(side), int(side), name, FrameInfo{}),
             int(w * 0.04), int((h - side) / 2));
    }
    double from = look.icon.empty() ? w * 0.05 : w * 0.06 + side;
    text(c, caption, scriptOf(f.lang), fill.ink(), {0, 0, 0, 0}, int(from), int(h * 0.2),
         int(w * 0.56 - from), int(h * 0.6));
    return c;
  }
  text(c, caption, scriptOf(f.lang), badge ? Rgba{255, 255, 255, 255} : fill.ink(),
       badge ? fill.shaded(0.5) : Rgba{0, 0, 0, 0}, int(pad), int(h * 0.1), int(w - 2 * pad), int(h * 0.8));
  return c;
}

Canvas RegionArt::digit(Rgba colour, int w, int h, const FrameInfo& f) const {
  Canvas c(w, h);
  text(c, std::to_string(f.index % 10), Script::Latin, colour, colour.shaded(0.35), 0, 0, w, h);
  return c;
}

Canvas RegionArt::icon(const Look& look, Rgba colour, int w, int h, const std::string& name,
                       const FrameInfo& f) const {
  checkShape("icon", look.shape);
  Canvas c(w, h);
  Rgba col = frameColour(look, colour, f);
  double s = std::min(w, h);
  double cx = w / 2.0, cy = h / 2.0;
  std::string shape = look.shape.empty() ? std::string("tile") : look.shape;
  std::string caption = wordsOf(look, f);
  if (!look.shapes.empty()) {  // a strip of several kinds of thing: the frame's group picks its drawing
    int n = static_cast<int>(look.shapes.size()), group = f.index % n, within = f.index / n;
    if (!look.groups.empty()) {
      within = f.index, group = 0;
      while (group + 1 < n && within >= look.groups[group]) within -= look.groups[group++];
    }
    shape = look.shapes[group];
    FrameInfo g = f;
    g.index = within;
    // Items of one group step through the palette; the groups start apart, so neighbours differ too.
    Rgba itemColour =
        paletteColour(look.palette.empty() ? "bright" : look.palette, within + group * 5, colour);
    if (item(c, look, shape, itemColour, w, h, g)) return c;
  }
  if (item(c, look, shape, col, w, h, f)) return c;
  if (shape == "heart") {
    shapes::heart(c, cx, cy, s * 0.92, col);
  } else if (shape == "coin") {
    c.fillEllipse(cx, cy, s * 0.46, s * 0.46, col.shaded(0.65));
    c.fillEllipse(cx, cy, s * 0.38, s * 0.38, col);
    text(c, caption.empty() ? "G" : caption, Script::Latin, col.shaded(0.6), {0, 0, 0, 0}, int(cx - s * 0.3),
         int(cy - s * 0.3), int(s * 0.6), int(s * 0.6));
  } else if (shape == "star") {
    shapes::star(c, cx, cy, s * 0.48, s * 0.22, 5, col.shaded(0.7));
    shapes::star(c, cx, cy, s * 0.4, s * 0.18, 5, col);
  } else if (shape == "tick") {
    c.fillEllipse(cx, cy, s * 0.46, s * 0.46, col);
    shapes::tick(c, cx - s * 0.32, cy - s * 0.32, s * 0.64, Rgba{255, 255, 255, 255});
  } else if (shape == "lock") {
    shapes::padlock(c, cx - s * 0.4, cy - s * 0.42, s * 0.8, col);
  } else if (shape == "crown") {
    shapes::crown(c, cx, cy, s * 0.9, col);
  } else if (shape == "medal") {
    c.fillPolygon({{cx - s * 0.25, 0}, {cx - s * 0.05, 0}, {cx + s * 0.1, cy}, {cx - s * 0.1, cy}},
                  Rgba{220, 70, 80, 255});
    c.fillPolygon({{cx + s * 0.25, 0}, {cx + s * 0.05, 0}, {cx - s * 0.1, cy}, {cx + s * 0.1, cy}},
                  Rgba{70, 110, 220, 255});
    c.fillEllipse(cx, cy + s * 0.16, s * 0.32, s * 0.32, col.shaded(0.65));
    c.fillEllipse(cx, cy + s * 0.16, s * 0.26, s * 0.26, col);
    text(c, std::to_string(f.index + 1), Script::Latin, col.shaded(0.45), {0, 0, 0, 0}, int(cx - s * 0.2),
         int(cy - s * 0.04), int(s * 0.4), int(s * 0.4));
  } else if (shape == "arrow" || shape == "downArrow") {
    shapes::arrow(c, w, h, col, shape == "downArrow");
  } else if (shape == "gift") {
    double bx = w * 0.14, by = h * 0.34, bw = w * 0.72, bh = h * 0.58;
    c.fillRoundedRect(bx, by, bw, bh, s * 0.05, col);
    c.fillRoundedRect(bx - w * 0.04, by - h * 0.1, bw + w * 0.08, h * 0.16, s * 0.04, col.shaded(1.15));
    Rgba ribbon = col.hueShifted(180).shaded(1.1);
    c.fillRoundedRect(cx - s * 0.07, by - h * 0.1, s * 0.14, bh + h * 0.1, 0, ribbon);
    c.fillEllipse(cx - s * 0.13, by - h * 0.16, s * 0.13, s * 0.08, ribbon);
    c.fillEllipse(cx + s * 0.13, by - h * 0.16, s * 0.13, s * 0.08, ribbon);
  } else if (shape == "picture") {
    c.fillRoundedRect(0, 0, w, h, s * 0.06, col.shaded(0.7));
    c.fillRoundedRect(s * 0.06, s * 0.06, w - s * 0.12, h - s * 0.12, s * 0.03, Rgba{200, 228, 250, 255});
    c.fillPolygon({{s * 0.08, h - s * 0.08}, {w * 0.4, h * 0.45}, {w * 0.65, h - s * 0.08}},
                  Rgba{110, 180, 100, 255});
    c.fillPolygon({{w * 0.4, h - s * 0.08}, {w * 0.7, h * 0.55}, {w - s * 0.08, h - s * 0.08}},
                  Rgba{80, 150, 90, 255});
    c.fillEllipse(w * 0.72, h * 0.3, s * 0.1, s * 0.1, Rgba{250, 210, 80, 255});
  } else if (shape == "clock") {
    c.fillEllipse(cx, cy, s * 0.46, s * 0.46, col.shaded(0.6));
    c.fillEllipse(cx, cy, s * 0.39, s * 0.39, Rgba{250, 250, 250, 255});
    c.line({cx, cy}, {cx, cy - s * 0.3}, s * 0.06, Rgba{60, 60, 70, 255});
    c.line({cx, cy}, {cx + s * 0.2, cy + s * 0.08}, s * 0.06, Rgba{60, 60, 70, 255});
  } else if (shape == "vs") {
    shapes::star(c, cx, cy, s * 0.5, s * 0.32, 10, col);
    text(c, "VS", Script::Latin, Rgba{255, 255, 255, 255}, col.shaded(0.4), int(cx - s * 0.32),
         int(cy - s * 0.3), int(s * 0.64), int(s * 0.6));
  } else if (shape == "garment") {  // a shop item: a little shirt in the item's colour on a tile
    c.fillRoundedRect(1, 1, w - 2, h - 2, s * 0.18, Rgba{250, 246, 240, 255});
    shapes::shirt(c, cx, cy, s * 0.7, col);
    text(c, std::to_string(f.index), Script::Latin, Rgba{90, 90, 100, 220}, {0, 0, 0, 0}, int(w * 0.55),
         int(h * 0.72), int(w * 0.42), int(h * 0.26));
  } else if (shape == "house") {  // a furniture item: a little cabinet in the item's colour on a tile
    c.fillRoundedRect(1, 1, w - 2, h - 2, s * 0.18, Rgba{250, 246, 240, 255});
    c.fillRoundedRect(w * 0.22, h * 0.26, w * 0.56, h * 0.5, s * 0.05, col);
    c.fillRoundedRect(w * 0.27, h * 0.32, w * 0.2, h * 0.38, 1, col.shaded(1.25));
    c.fillRoundedRect(w * 0.53, h * 0.32, w * 0.2, h * 0.38, 1, col.shaded(1.25));
    c.fillRoundedRect(w * 0.18, h * 0.2, w * 0.64, h * 0.08, 1, col.shaded(0.7));
    text(c, std::to_string(f.index), Script::Latin, Rgba{90, 90, 100, 220}, {0, 0, 0, 0}, int(w * 0.55),
         int(h * 0.74), int(w * 0.42), int(h * 0.24));
  } else if (shape == "symbol") {
    std::string glyph = caption.empty() ? fallbackLabel(name, f) : caption;
    text(c, glyph, scriptOf(f.lang), col, col.shaded(0.35), 0, 0, w, h);
  } else {  // a tile: the thing's colour with its caption; without one, its name small in a corner only
    c.fillRoundedRect(0, 0, w, h, s * 0.2, col.shaded(0.65));
    c.fillRoundedRect(s * 0.05, s * 0.05, w - s * 0.1, h - s * 0.1, s * 0.16, col);
    c.fillEllipse(w * 0.5, h * 0.3, w * 0.3, h * 0.12, Rgba{255, 255, 255, 60});
    if (!caption.empty()) {
      text(c, caption, scriptOf(f.lang), col.ink(), {0, 0, 0, 0}, int(s * 0.08), int(s * 0.08),
           int(w - s * 0.16), int(h - s * 0.16));
    } else if (w >= 24 && h >= 24) {
      shapes::star(c, cx, cy, s * 0.26, s * 0.12, 5, col.shaded(1.3));
      Canvas t =
          _font.render(fallbackLabel(name, f), col.ink().withAlpha(110), w - 4, std::clamp(h / 7, 7, 11));
      c.blit(t, w - t.width() - 2, h - t.height() - 2);
    }
  }
  return c;
}

Canvas RegionArt::effect(const Look& look, Rgba colour, int w, int h, const FrameInfo& f) const {
  checkShape("effect", look.shape);
  Canvas c(w, h);
  double s = std::min(w, h);
  const std::string& shape = look.shape.empty() ? std::string("burst") : look.shape;
  double t = f.count > 1 ? f.index / double(f.count - 1) : 1.0;  // how far the effect has run
  if (shape == "line") {                                         // a dashed guide line
    double dash = std::max(6.0, w / 16.0);
    for (double x = 0; x < w; x += dash * 1.8)
      c.fillRoundedRect(x, 0, std::min(dash, w - x), h, h / 2.0, colour);
  } else if (shape == "lines") {  // one more line per frame (scoring lines)
    for (int i = 0; i <= f.index; ++i) {
      double x = w * (i + 1) / (f.count + 1.0);
      c.line({x, h * 0.1}, {x, h * 0.9}, std::max(2.0, w / 40.0), colour);
    }
  } else if (shape == "slash") {  // a cut that sweeps across as the frames run
    double x1 = w * (0.1 + 0.85 * t);
    c.line({w * 0.05, h * 0.5}, {x1, h * 0.5}, std::max(2.0, h * 0.3), colour.withAlpha(220));
    c.line({w * 0.05, h * 0.5}, {x1, h * 0.5}, std::max(1.0, h * 0.1), Rgba{255, 255, 255, 255});
  } else if (shape == "gloss") {
    c.fillRoundedRect(0, 0, w, h * 0.5, h * 0.25, Rgba{255, 255, 255, 90});
  } else if (shape == "rays") {
    double cx = w / 2.0, cy = h / 2.0, r = s / 2;
    for (int i = 0; i < 12; ++i) {
      double a0 = i * kPi / 6, a1 = a0 + kPi / 14;
      c.fillPolygon({{cx, cy},
                     {cx + r * std::cos(a0), cy + r * std::sin(a0)},
                     {cx + r * std::cos(a1), cy + r * std::sin(a1)}},
                    colour.withAlpha(80));
    }
    c.fillEllipse(cx, cy, r * 0.3, r * 0.3, colour.withAlpha(110));
  } else if (shape == "cloud" || shape == "foam") {
    Rgba puff = shape == "foam" ? Rgba{255, 255, 255, 230} : colour.withAlpha(150);
    static const double puffs[][3] = {{0.3, 0.6, 0.22},  {0.5, 0.45, 0.28}, {0.7, 0.6, 0.22},
                                      {0.45, 0.68, 0.2}, {0.6, 0.3, 0.16},  {0.25, 0.38, 0.14}};
    for (const auto& p : puffs) c.fillEllipse(w * p[0], h * p[1], w * p[2], h * p[2] * 1.2, puff);
    if (shape == "foam")
      for (const auto& p : puffs)
        c.fillEllipse(w * p[0] - w * 0.05, h * p[1] - h * 0.06, w * p[2] * 0.3, h * p[2] * 0.3,
                      Rgba{200, 230, 250, 255});
  } else if (shape == "flame") {
    int n = std::max(1, w / std::max(1, h / 2));
    for (int i = 0; i < n; ++i) {
      double fx = (i + 0.5) * w / n, fw = w / double(n) * 0.55;
      shapes::drop(c, fx, h * 0.95, fw, h * 0.9, Rgba{240, 110, 40, 230});
      shapes::drop(c, fx, h * 0.95, fw * 0.55, h * 0.55, Rgba{255, 220, 90, 255});
    }
  } else {  // a burst of sparks
    double cx = w / 2.0, cy = h / 2.0, r = s / 2 * (0.5 + 0.5 * t);
    for (int i = 0; i < 10; ++i) {
      double a = i * kPi / 5;
      Rgba spark = colour.hueShifted(i * 36.0);
      c.line({cx + r * 0.3 * std::cos(a), cy + r * 0.3 * std::sin(a)},
             {cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a)}, std::max(2.0, s / 24), spark);
    }
    shapes::star(c, cx, cy, r * 0.35, r * 0.15, 5, colour);
  }
  return c;
}

Canvas RegionArt::blob(int width, int height) {
  Canvas c(width, height);
  double cx = width / 2.0, cy = height / 2.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1) continue;
      c.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(255 * (1 - d) * (1 - d)))});
    }
  return c;
}

}  // namespace assetgen
