#include "errors/TraducaoErro.h"

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Error.h"

namespace vazod::saidas {

namespace {
constexpr const char *kCrLf = "\r\n";
}

std::string NormaliseLineBreaks(const std::string &text, const std::string &lineBreak) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += lineBreak;
        } else if (text[i] == '\n') {
            out += lineBreak;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string MensagemErroBanco(const std::string &message, const std::string &databaseName) {
    db::TQuery query(databaseName);
    query.SQL.Add("select vazod.pkg_erro.mensagem_erro(:1) mensagem from dual");
    query.ParamByName("1").SetAsString(message);
    query.Open();
    return NormaliseLineBreaks(query.FieldByName("mensagem").AsString(), kCrLf);
}

std::string SqlStateOf(const std::exception &e) {
    if (const auto *database = dynamic_cast<const core::EDatabaseError *>(&e))
        return database->SqlState();
    if (const auto *engine = dynamic_cast<const dbe::Error *>(&e)) return engine->SqlState();
    return "";
}

std::string ContextOf(const std::exception &e) {
    const auto *database = dynamic_cast<const core::EDatabaseError *>(&e);
    return database ? database->Context() : "";
}

ErrorTexts TranslateError(const std::string &message, const std::string &databaseName,
                          const std::string &sqlState, const std::string &context) {
    const std::string technical = context.empty() ? message : message + kCrLf + context;
    if (dbe::sqlstate::IsConnectionLost(sqlState))
        return {kConnectionLostText, NormaliseLineBreaks(technical, kCrLf), true};
    try {
        return {MensagemErroBanco(message, databaseName), technical, true};
    } catch (const std::exception &failure) {
        return {NormaliseLineBreaks(message, kCrLf),
                technical + kCrLf + "Falha ao traduzir a mensagem: " + failure.what(), false};
    } catch (...) {
        return {NormaliseLineBreaks(message, kCrLf),
                technical + kCrLf + "Falha ao traduzir a mensagem.", false};
    }
}

std::string BatchFailureText(const db::TDatabase *database, const std::exception &e) {
    const std::string message = e.what();
    const std::string sqlState = SqlStateOf(e);
    ErrorTexts texts{message, message, false};
    const std::string context = ContextOf(e);
    if (!context.empty()) texts.technicalText = message + "\n" + context;
    if (dbe::sqlstate::IsConnectionLost(sqlState))
        texts = TranslateError(message, "", sqlState, context);
    else if (database != nullptr && database->Connected())
        texts = TranslateError(message, database->DatabaseName(), "", context);
    const std::string user = NormaliseLineBreaks(texts.userText, "\n");
    const std::string technical = NormaliseLineBreaks(texts.technicalText, "\n");
    return user == technical ? user : user + "\n" + technical;
}

} // namespace vazod::saidas
