// Reading a SOAP response from a peer, whatever bytes it sends: the reply of the
// service becomes data objects or a clear ESOAPError (ERemotableException for a
// Fault); never a crash, a hang or another exception. Read as three kinds of reply:
// a text result (a Latin-1 service), a data object with nested objects, arrays and
// enumerations, and a result of no registered part.
// VAZOD_FUZZ_WRITE_SEEDS=DIR writes well-formed replies of each kind into DIR.

#include <QCoreApplication>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "services/Bindings.h"
#include "services/WSMDFe.h"
#include "soap/Envelope.h"
#include "soap/SoapError.h"

using namespace vazod;
using namespace vazod::soap;

namespace {

// Stops the whole run when the name is not in the registry. Its callers use it outside Survives,
// so a binding that did not load ends the run instead of passing as just another refused reply.
const InterfaceEntry &Interface(const char *name) {
    const InterfaceEntry *entry = InvRegistry().Find(QString::fromLatin1(name));
    if (!entry) std::abort();
    return *entry;
}

// Fills the kinds of field a reader treats differently: a nested object, lists of text and of
// numbers (one of them negative), an enumeration, and a time with milliseconds and an offset.
std::unique_ptr<services::MDFe2> SampleMDFe() {
    auto mdfe = std::make_unique<services::MDFe2>();
    mdfe->Chave.Set(QStringLiteral("35261212345678000190580010000001231000001234"));
    mdfe->ChavesDeCTe.Set({QStringLiteral("35261299887766000155570010000000011000000011")});
    (void)mdfe->DataAutorizacao.Set(std::make_unique<TXSDateTime>(
        QDateTime::fromString(QStringLiteral("2026-12-15T10:30:45.123-03:00"), Qt::ISODateWithMs)));
    mdfe->Numero.Set(123);
    mdfe->ProtocolosDeCTe.Set({7, -1});
    mdfe->StatusMDFe.Set(services::StatusMDFe::Autorizado);
    auto carrier = std::make_unique<services::Empresa2>();
    // The accent takes two bytes in UTF-8, and & and < cannot stand bare in XML text, so this name
    // makes the seed carry both an encoded letter and escapes.
    carrier->RazaoSocial.Set(QStringLiteral("Transportes Ágil & Cia <Ltda>"));
    (void)mdfe->TransportadoraEmitente.Set(std::move(carrier));
    return mdfe;
}

// The first two seeds are written with the same interfaces, methods and result names that the
// target reads, so mutations start from replies that match what it asks for. The fault is spelled
// out by hand.
void WriteSeeds(const QString &dir) {
    const InterfaceEntry &atm = Interface("ATMWebSvrPortType");
    Message text;
    text.AddText(ResultName(atm, QStringLiteral("listaErros")), QStringLiteral("Averbação negada"));
    const InterfaceEntry &mdfe = Interface("IMDFe");
    Message object;
    object.AddObject(ResultName(mdfe, QStringLiteral("BuscarMDFePorProtocolo")), SampleMDFe());
    const std::pair<const char *, QByteArray> seeds[] = {
        {"seed-text", WriteEnvelope(atm, QStringLiteral("listaErros"), Direction::Response, text)},
        {"seed-object", WriteEnvelope(mdfe, QStringLiteral("BuscarMDFePorProtocolo"),
                                      Direction::Response, object)},
        {"seed-fault",
         "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
         "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Falha "
         "&amp; erro</faultstring><detail><x>1</x></detail></SOAP-ENV:Fault>"
         "</SOAP-ENV:Body></SOAP-ENV:Envelope>"},
    };
    for (const auto &[name, bytes] : seeds) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(name));
        // A short write aborts as well as a failed open, so no cut-off seed is left unnoticed.
        // QFile makes no folders: dir must exist already.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    }
}

// Lets through only what the reader may raise. Any other exception leaves the target uncaught and
// ends the process, which is how the run reports it.
template <typename Read> void Survives(Read read) {
    try {
        read();
    } catch (const ESOAPError &) { // ERemotableException included
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Static, so the application outlives this call and is there for each input. Qt keeps a
    // reference to argc, which is why the caller's own variable is passed and not a local copy.
    static QCoreApplication app(*argc, *argv);
    services::LoadBindings();
    if (const char *dir = std::getenv("VAZOD_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(QString::fromLocal8Bit(dir));
        // Leaves before any input is run: with the variable set, the program only writes seeds.
        std::exit(0);
    }
    return 0;
}

// The same bytes go through all three readings, each in its own Survives, so a refusal by one does
// not keep the next from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const InterfaceEntry &atm = Interface("ATMWebSvrPortType");
    const InterfaceEntry &mdfe = Interface("IMDFe");
    const QString listaErros = QStringLiteral("listaErros");
    const QString buscar = QStringLiteral("BuscarMDFePorProtocolo");
    Survives([&] {
        ReadEnvelope(atm, listaErros, Direction::Response, bytes,
                     {{ResultName(atm, listaErros), {Kind::Text}}});
    });
    Survives([&] {
        // Taking the object out of the message belongs to the check, so it stays inside Survives:
        // a result that cannot be handed over may raise ESOAPError, and nothing else.
        Message m = ReadEnvelope(
            mdfe, buscar, Direction::Response, bytes,
            {{ResultName(mdfe, buscar), {Kind::Object, &services::MDFe2::StaticClass}}});
        (void)m.Object<services::MDFe2>(ResultName(mdfe, buscar));
    });
    Survives([&] { ReadEnvelope(mdfe, buscar, Direction::Response, bytes, {}); });
    return 0;
}
