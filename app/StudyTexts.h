/*
 * Pairs the Japanese and English wording for saving and opening match files: dialog titles, the
 * file kind and the failure messages. The entries are compile-time constants pointing at string
 * literals, so nothing is allocated or freed. MatchFiles.cpp passes the same Japanese wording to
 * translate as literals of its own, so an edit here does not reach it.
 */
#pragma once

namespace morvane {

// The texts of match files and the analysis, each in Japanese (shown) and
// in English.
namespace StudyTexts {

// Initialisers go by position, Japanese first; as both members have the same type, a swapped pair
// would still compile.
struct Text {
  const char* ja;
  const char* en;
};

inline constexpr Text SaveTitle{"対局を保存", "Save match"};
inline constexpr Text OpenTitle{"対局を開く", "Open match"};
inline constexpr Text FileKind{"Morvane の対局", "Morvane match"};
inline constexpr Text SaveFailed{"対局ファイルを保存できませんでした。",
                                 "The match file could not be saved."};
inline constexpr Text ReadFailed{"ファイルを読めませんでした。", "The file could not be read."};
inline constexpr Text TooLarge{"対局ファイルにしては大きすぎます。",
                               "The file is too large to be a match file."};
inline constexpr Text NotText{"テキストではないので、対局ファイルではありません。",
                              "The file is not text, so not a match file."};
inline constexpr Text NotMatchFile{"Morvane の対局ファイルではありません。",
                                   "The file is not a Morvane match file."};
inline constexpr Text NewerVersion{"新しい版の Morvane で作られた対局ファイルです。",
                                   "The match file was made by a newer Morvane."};
inline constexpr Text Truncated{"対局ファイルが途中で切れています。",
                                "The match file is cut short."};
inline constexpr Text BadField{"対局ファイルの項目が正しくありません。",
                               "The match file's fields are out of order."};
inline constexpr Text BadRecord{"対局ファイルの棋譜がルールに合いません。",
                                "The match file's record breaks the rules."};
inline constexpr Text WrongResult{"対局ファイルの結果が棋譜と合いません。",
                                  "The match file's result does not follow from its record."};
// Worded to stand alone, as MatchFiles puts this sentence on a line after the reason.
inline constexpr Text NothingChanged{"何も変更していません。", "Nothing was changed."};

}  // namespace StudyTexts
}  // namespace morvane
