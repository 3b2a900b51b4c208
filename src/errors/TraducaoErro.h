#pragma once
// The user text of an error: the database function vazod.pkg_erro.mensagem_erro
// turns the raw message of an exception into words a user can act on. Used by the
// error dialog and by the batch command, so it needs no widgets.

#include <exception>
#include <string>

namespace vazod::db {
class TDatabase;
}

namespace vazod::saidas {

// The database's user text for `message` on the alias `databaseName`, line breaks
// normalised to carriage return and line feed; a null result gives "". Raises
// whatever the database raises.
std::string MensagemErroBanco(const std::string &message,
                              const std::string &databaseName = "Data_Base");

// What to show for an error and what to keep for support.
struct ErrorTexts {
    std::string userText;      // the translated text (CR LF line breaks)
    std::string technicalText; // the raw message, and the translation's own failure
    bool translated = false;   // false: the translation failed, userText is the raw message
};

// What a user is told when the connection to the server was lost.
inline constexpr const char *kConnectionLostText =
    "A conexão com o servidor de banco de dados foi perdida. Verifique a rede e o servidor e "
    "tente novamente.";

// The SQLSTATE an exception of the database carries; "" for any other.
std::string SqlStateOf(const std::exception &e);
// Where an exception of the database happened (EDatabaseError::Context); "" for any
// other.
std::string ContextOf(const std::exception &e);

// The user and technical texts of `message`. Never raises: when the translation
// itself fails, the raw message is shown and the failure is added, on a line of its
// own, to the technical text. A lost connection (`sqlState`, dbe::sqlstate::
// IsConnectionLost) is said as such, without asking the database that is gone. A
// `context` (the query that failed) follows the raw message in the technical text.
ErrorTexts TranslateError(const std::string &message, const std::string &databaseName = "Data_Base",
                          const std::string &sqlState = "", const std::string &context = "");

// The failure line of the batch command: the translated text, a line break, the
// technical text ("\n" line breaks, no trailing one). Only one of them when both
// are the same text. `database` may be null or closed: the raw message is used.
std::string BatchFailureText(const db::TDatabase *database, const std::exception &e);

// Line breaks of any kind ("\n", "\r", "\r\n") as `lineBreak`.
std::string NormaliseLineBreaks(const std::string &text, const std::string &lineBreak);

} // namespace vazod::saidas
