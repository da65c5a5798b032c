/*
 * Holds the program's help in English and French as UTF-8 text and gives the bytes of the help
 * file to install: InstalledHelpFile converts the chosen text to Windows-1252 with Latin1Of, then
 * splits it into lines and rejoins them with CR LF. HelpTextFromFile puts the bytes of a help file
 * read from disk through the same split and join, so a file with LF or CR LF endings comes out
 * with CR LF endings, the form InstalledHelpFile produces. HelpFileName picks the file name by
 * language.
 */
#include "soundtable/HelpTexts.h"

#include "soundtable/FileSystem.h"

namespace bruitel {

namespace {

// The help is written here in UTF-8; the file holds Windows-1252, which has every letter used
// (U+00A0 to U+00FF are the same byte values).
std::string Latin1Of(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A lead byte 0xC2 or 0xC3 starts a two-byte UTF-8 letter in U+0080 to U+00FF, and its
        // second byte (0x80 to 0xBF) is consumed with it; a lead byte that is the last byte has no
        // second byte and is copied as it is.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[++i]);
            // After 0xC2 the second byte is the code itself (« is C2 AB, giving 0xAB); after 0xC3
            // it is the code less 0x40 (É is C3 89, giving 0x89 + 0x40 = 0xC9).
            out += static_cast<char>(c == 0xC3 ? next + 0x40 : next);
        } else {
            // ASCII bytes, the line ends among them, pass unchanged.
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The text starts right after the opening delimiter and ends with a line end, so the installed
// file has no empty first or last line.
constexpr std::string_view EnglishHelp = R"(BRUITEL - SOUND TABLE EDITOR
============================

Bruitel edits the level editor's sound table "Sounds.txt" (folder
"sound\LevelSFX Creator\") and builds the sound file of a WAD from it.
Each line of the table is one sound: its name, its samples, its values
(volume, chance, pitch, radius), its flags and the tags "#letter" of the
WADs that use it.

CURRENT REFERENCE
-----------------
A reference joins a WAD to a letter. Choose it in the "WAD Name" box at
the top of the window; the sounds whose line carries the letter are
marked ":[OK]" and ticked in the list.

THE SOUND LIST
--------------
- Click a sound to see its line, its samples and its values.
- Tick or untick a sound to add or remove the current letter.
- "Search" finds a text in the names, down or up.
- Play / Stop play the sample of the selected sound.

WAD FUNCTIONS
-------------
- Manage WAD/Letter References: add, modify or delete references.
- Import SAM (samples) file: tags every sound whose sample the WAD uses.
- Import WAS (objects) file: tags the sounds of the WAD's objects.
- View SAM/WAS file: shows which lines the WAD's lists use.

PROGRAM FUNCTIONS
-----------------
- Help: this text.
- Parameters: level editor folder, language, colours and options.
- Open Sounds.txt file: opens the table in the text editor, or a
  read-only view while changes are not applied.
- Check/Visualize a Samples directory: lists the ".wav" files of a
  folder, or only those in a wrong format, and plays them.
- Export/Backup modifications and Import/Restore a backup.

MODIFICATIONS
-------------
- Apply changes to sounds.txt: writes the table (the old one is kept).
- Generate SFX file: checks the samples of the WAD, then runs the level
  editor's tool to build the WAD's sound file.

SAMPLES
-------
The level editor's tool takes only Windows PCM samples, 22050 Hz,
16 bits, mono, without extra header information. The samples check
shows each file that does not match:
  Mono    N : the file is not mono
  PCM     N : the file is not PCM
  22050   N : the rate is not 22050 Hz
  Header  Y : the header holds more than the format and the data
Convert such files before you generate the WAD's sound file.
)";

// The accented letters and the « » quotes used here all lie in U+00A0 to U+00FF, so Latin1Of turns
// each into its single Windows-1252 byte.
constexpr std::string_view FrenchHelp = R"(BRUITEL - ÉDITEUR DE LA TABLE DES SONS
======================================

Bruitel modifie la table des sons de l'éditeur de niveaux « Sounds.txt »
(dossier « sound\LevelSFX Creator\ ») et en crée le fichier de sons d'un
WAD. Chaque ligne de la table est un son : son nom, ses samples, ses
valeurs (volume, chance, hauteur, rayon), ses options et les marques
« #lettre » des WAD qui l'utilisent.

RÉFÉRENCE COURANTE
------------------
Une référence associe un WAD à une lettre. Choisissez-la dans la zone
« Nom du WAD » en haut de la fenêtre ; les sons dont la ligne porte la
lettre sont marqués « :[OK] » et cochés dans la liste.

LA LISTE DES SONS
-----------------
- Cliquez sur un son pour voir sa ligne, ses samples et ses valeurs.
- Cochez ou décochez un son pour ajouter ou ôter la lettre courante.
- « Recherche » trouve un texte dans les noms, vers le bas ou le haut.
- Jouer / Stopper jouent le sample du son choisi.

FONCTIONS WAD
-------------
- Gérer les références WAD/Lettre : ajouter, modifier ou supprimer.
- Importer le fichier SAM (samples) : marque chaque son dont le WAD
  utilise le sample.
- Importer le fichier WAS (objets) : marque les sons des objets du WAD.
- Voir le fichier SAM/WAS : montre les lignes qu'utilisent ses listes.

FONCTIONS DU PROGRAMME
----------------------
- Aide : ce texte.
- Paramètres : dossier de l'éditeur de niveaux, langue, couleurs et
  options.
- Ouvrir le fichier Sounds.txt : ouvre la table dans l'éditeur de texte,
  ou en lecture seule tant que des modifications ne sont pas appliquées.
- Contrôler/Visualiser un répertoire Samples : liste les fichiers
  « .wav » d'un dossier, ou seulement ceux d'un mauvais format, et les
  joue.
- Exporter/Sauvegarder les modifications et Importer/Restaurer une
  sauvegarde.

MODIFICATIONS
-------------
- Appliquer les modifications à sounds.txt : écrit la table (l'ancienne
  est gardée).
- Générer le fichier SFX : contrôle les samples du WAD, puis lance
  l'outil de l'éditeur de niveaux qui crée le fichier de sons du WAD.

SAMPLES
-------
L'outil de l'éditeur de niveaux n'accepte que des samples Windows PCM,
22050 Hz, 16 bits, mono, sans informations d'en-tête en plus. Le
contrôle des samples montre chaque fichier qui ne convient pas :
  Mono     N : le fichier n'est pas mono
  PCM      N : le fichier n'est pas PCM
  22050    N : la fréquence n'est pas 22050 Hz
  En-tête  O : l'en-tête contient plus que le format et les données
Convertissez ces fichiers avant de générer le fichier de sons du WAD.
)";

} // namespace

std::string_view HelpFileName(bool french) {
    return french ? FrenchHelpFileName : EnglishHelpFileName;
}

// Normalizes a help file's line ends: "a\nb" gives "a\r\nb\r\n", a CR inside a line stays, and an
// empty file gives an empty text.
std::string HelpTextFromFile(std::string_view bytes) {
    return JoinLinesCrLf(SplitLines(bytes));
}

// Conversion comes before the split so that the lines are already Windows-1252 bytes; every line,
// the last included, ends with CR LF, the same form HelpTextFromFile gives a file read back.
std::string InstalledHelpFile(bool french) {
    return JoinLinesCrLf(SplitLines(Latin1Of(french ? FrenchHelp : EnglishHelp)));
}

} // namespace bruitel
