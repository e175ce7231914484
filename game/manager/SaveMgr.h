#pragma once
// The file service: typed files of the application storage directory. A typed file is a plain
// sequence of elements with no header, count or checksum; the reader names the sequence with a
// template of values of the kinds it expects:
//   an integer that fits 32 bits  -> 4 bytes, signed, big-endian
//   a text                        -> a 2-byte big-endian byte length, then the UTF-8 bytes
//   null or undefined             -> nothing
//   anything else                 -> one AMF3 value
// Writes go through rt::Storage, so a file is replaced whole or not at all.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/storage/AmfValue.h"

#include "game/util/Singleton.h"

namespace game {

class SaveMgr : public Singleton<SaveMgr> {
 public:
  using Values = std::vector<rt::amf3::AmfValue>;

  /// What reading a file came to.
  enum class ReadOutcome {
    Loaded,   // every template entry was read and replaced
    Missing,  // no such file (or no storage): the template is untouched
    Corrupt,  // the file exists but does not hold the sequence: the template is untouched
  };

  /// Throws std::runtime_error("인스턴스 생성 오류") while another instance lives.
  SaveMgr();
  ~SaveMgr();

  /// Replaces the named file with `values` as typed elements. A failure (no storage, a refused name,
  /// a text over 65,535 bytes, a full disk) is traced and otherwise swallowed: the old file stays.
  /// Returns whether the file was written, for callers that care; the game's callers go on either way.
  bool saveLocalFile(std::string_view fileName, const Values& values);

  /// When the file exists and holds the sequence, puts each value read in place of its template
  /// entry and returns true. A missing file returns false with the template untouched; so does a file
  /// that cannot be read whole (see readLocalFile to tell the two apart).
  bool loadLocalFile(std::string_view fileName, Values& tmpl);

  /// As loadLocalFile, telling a missing file from a corrupt one. All or nothing: on Corrupt the
  /// template is untouched and `why` (when given) says what was wrong.
  ReadOutcome readLocalFile(std::string_view fileName, Values& tmpl, std::string* why = nullptr);

  /// Copies a file that could not be read to "<name>.bad", "<name>.bad1", ... (the first free name,
  /// so an earlier copy is never overwritten) and removes the original, so the next save cannot
  /// replace it unseen. Returns the copy's name, or "" when nothing was moved (the original then
  /// stays where it is).
  std::string keepAside(std::string_view fileName);

  /// On Android, outside debug builds, shows `text` as a short toast; otherwise does nothing.
  void showToast(const std::string& text);

  // Photos on the device (see PhotoFolder for the paths).
  /// Android: writes `picture` as a JPEG (quality 90) at the device path (folder made when missing),
  /// toasts the outcome with the path, asks the gallery to scan it and returns the path; "" when it
  /// could not be encoded or written (a path outside the shared storage counts as that). iOS: hands
  /// the JPEG to the photo album and returns `path` when the album took it (nothing is written at that
  /// path; the album's completion confirms), "" with a failure alert when it could not be encoded or
  /// the album refused it. Synchronous; the caller frees its capture afterwards.
  std::string saveFileImage(const rt::Bitmap& picture, const std::string& path);
  /// Android: saves as above and, when that worked, opens the share chooser with the file. iOS: the
  /// social share sheet; nothing is saved.
  void shareImage(const rt::Bitmap& picture, const std::string& path);
  /// iOS: the photo album's completion; a native alert says whether the photo was saved.
  void onAlbumSaved(bool saved);
};

}  // namespace game
