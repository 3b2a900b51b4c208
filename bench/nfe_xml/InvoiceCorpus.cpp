#include "InvoiceCorpus.h"

#include <cstdio>

namespace vazod::bench {

namespace {

// A small deterministic generator: the same number gives the same invoice.
struct Mix {
    std::uint64_t state;
    std::uint64_t Next() {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

std::string Money(std::int64_t cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    return text;
}

std::string Digits(std::uint64_t value, int width) {
    std::string s(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
        s[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    return s;
}

// The 44-digit key: its check digit by the layout's modulo 11.
std::string AccessKey(std::int64_t n, std::uint64_t code) {
    std::string key = std::string("352603") + kCorpusIssuer + "55001" +
                      Digits(static_cast<std::uint64_t>(n), 9) + "1" + Digits(code, 8);
    int sum = 0, weight = 2;
    for (auto it = key.rbegin(); it != key.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int dv = 11 - sum % 11;
    return key + static_cast<char>('0' + (dv >= 10 ? 0 : dv));
}

std::string Base64Like(Mix &mix, std::size_t length) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s(length, 'A');
    for (char &c : s)
        c = kAlphabet[mix.Below(64)];
    return s;
}

const char *const kProducts[] = {"ARROZ TIPO 1 PACOTE 5 KG",     "FEIJAO CARIOCA PACOTE 1 KG",
                                 "OLEO DE SOJA REFINADO 900 ML", "ACUCAR CRISTAL PACOTE 5 KG",
                                 "CAFE TORRADO E MOIDO 500 G",   "MACARRAO ESPAGUETE 500 G",
                                 "FARINHA DE TRIGO TIPO 1 1 KG", "LEITE UHT INTEGRAL 1 L"};

} // namespace

std::string MakeInvoice(std::int64_t n) {
    Mix mix{static_cast<std::uint64_t>(n) * 7919u + 17u};
    const std::string key = AccessKey(n, mix.Next() % 100000000u);
    const int day = 1 + static_cast<int>(n % 28);
    const std::string date = "2026-03-" + Digits(static_cast<std::uint64_t>(day), 2);
    const int items = 1 + mix.Below(5);
    std::string det;
    std::int64_t vProd = 0, vBC = 0, vICMS = 0, vIPI = 0, vPIS = 0, vCOFINS = 0;
    for (int i = 1; i <= items; ++i) {
        const int quantity = 1 + mix.Below(40);
        const std::int64_t price = 250 + mix.Below(20000);
        const std::int64_t value = quantity * price;
        const int rate = mix.Below(3) == 0 ? 12 : 18;
        const std::int64_t icms = (value * rate + 50) / 100;
        const std::int64_t ipi = (value * 5 + 50) / 100;
        const std::int64_t pis = (value * 165 + 5000) / 10000,
                           cofins = (value * 760 + 5000) / 10000;
        vProd += value, vBC += value, vICMS += icms, vIPI += ipi, vPIS += pis, vCOFINS += cofins;
        const std::string product = kProducts[mix.Below(8)];
        det += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>" +
               Digits(mix.Next() % 1000000u, 6) + "</cProd><cEAN>789" +
               Digits(mix.Next() % 10000000000u, 10) + "</cEAN><xProd>" + product +
               "</xProd><NCM>10063021</NCM><CFOP>" + (rate == 12 ? "6102" : "5102") +
               "</CFOP><uCom>UN</uCom><qCom>" + std::to_string(quantity) + ".0000</qCom><vUnCom>" +
               Money(price) + "00000000</vUnCom><vProd>" + Money(value) +
               "</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>" +
               std::to_string(quantity) + ".0000</qTrib><vUnTrib>" + Money(price) +
               "00000000</vUnTrib><indTot>1</indTot><xPed>PED" + std::to_string(n) +
               "</xPed></prod><imposto><vTotTrib>" + Money(icms + ipi + pis + cofins) +
               "</vTotTrib><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>" +
               Money(value) + "</vBC><pICMS>" + std::to_string(rate) + ".0000</pICMS><vICMS>" +
               Money(icms) +
               "</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>"
               "<vBC>" +
               Money(value) + "</vBC><pIPI>5.0000</pIPI><vIPI>" + Money(ipi) +
               "</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>" + Money(value) +
               "</vBC><pPIS>1.6500</pPIS><vPIS>" + Money(pis) +
               "</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>" + Money(value) +
               "</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>" + Money(cofins) +
               "</vCOFINS></COFINSAliq></COFINS></imposto></det>";
    }
    const std::int64_t vNF = vProd + vIPI;
    const std::string recipient = Digits(mix.Next() % 100000000000000u, 14);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" +
           key + "\" versao=\"4.00\"><ide><cUF>35</cUF><cNF>" + key.substr(35, 8) +
           "</cNF><natOp>VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS</natOp><mod>55</mod><serie>1"
           "</serie><nNF>" +
           std::to_string(n) + "</nNF><dhEmi>" + date + "T09:" + Digits(n % 60, 2) +
           ":00-03:00</dhEmi><dhSaiEnt>" + date +
           "T10:00:00-03:00</dhSaiEnt><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
           "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>" +
           key.substr(43) +
           "</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres>"
           "<procEmi>0</procEmi><verProc>ERP 4.2.1</verProc></ide><emit><CNPJ>" +
           kCorpusIssuer +
           "</CNPJ><xNome>DISTRIBUIDORA DE ALIMENTOS EXEMPLO LTDA</xNome><xFant>EXEMPLO "
           "ALIMENTOS</xFant><enderEmit><xLgr>AVENIDA DAS NACOES UNIDAS</xLgr><nro>12901</nro>"
           "<xBairro>BROOKLIN PAULISTA</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP"
           "</UF><CEP>04578000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais><fone>1133334444"
           "</fone></enderEmit><IE>110042490114</IE><CRT>3</CRT></emit><dest><CNPJ>" +
           recipient + "</CNPJ><xNome>SUPERMERCADO CLIENTE " + std::to_string(n % 997) +
           " LTDA</xNome><enderDest><xLgr>RUA DO COMERCIO</xLgr><nro>" +
           std::to_string(mix.Below(3000)) +
           "</nro><xBairro>CENTRO</xBairro><cMun>3509502</cMun><xMun>CAMPINAS</xMun><UF>SP</UF>"
           "<CEP>13010000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>1"
           "</indIEDest><IE>" +
           Digits(mix.Next() % 1000000000000u, 12) + "</IE><email>compras@cliente" +
           std::to_string(n % 997) + ".com.br</email></dest>" + det + "<total><ICMSTot><vBC>" +
           Money(vBC) + "</vBC><vICMS>" + Money(vICMS) +
           "</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00"
           "</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>" +
           Money(vProd) +
           "</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
           "<vIPI>" +
           Money(vIPI) + "</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>" + Money(vPIS) +
           "</vPIS><vCOFINS>" + Money(vCOFINS) + "</vCOFINS><vOutro>0.00</vOutro><vNF>" +
           Money(vNF) +
           "</vNF></ICMSTot></total><transp><modFrete>0</modFrete><transporta><CNPJ>"
           "12345678000195</CNPJ><xNome>TRANSPORTADORA EXEMPLO LTDA</xNome><IE>110042490115</IE>"
           "<xEnder>RODOVIA ANHANGUERA KM 20</xEnder><xMun>SAO PAULO</xMun><UF>SP</UF>"
           "</transporta><vol><qVol>" +
           std::to_string(items) +
           "</qVol><esp>CAIXA</esp><pesoL>12.500</pesoL><pesoB>13.000</pesoB></vol></transp>"
           "<cobr><fat><nFat>" +
           std::to_string(n) + "</nFat><vOrig>" + Money(vNF) + "</vOrig><vDesc>0.00</vDesc><vLiq>" +
           Money(vNF) + "</vLiq></fat><dup><nDup>001</nDup><dVenc>2026-04-" +
           Digits(static_cast<std::uint64_t>(day), 2) + "</dVenc><vDup>" + Money(vNF) +
           "</vDup></dup></cobr><pag><detPag><tPag>15</tPag><vPag>" + Money(vNF) +
           "</vPag></detPag></pag><infAdic><infCpl>PEDIDO " + std::to_string(n) +
           " - DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL NAO GERA DIREITO A "
           "CREDITO FISCAL DE IPI</infCpl></infAdic></infNFe><Signature "
           "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
           "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
           "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#NFe" +
           key +
           "\"><Transforms><Transform "
           "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
           "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
           "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>" +
           Base64Like(mix, 28) + "</DigestValue></Reference></SignedInfo><SignatureValue>" +
           Base64Like(mix, 344) + "</SignatureValue><KeyInfo><X509Data><X509Certificate>" +
           Base64Like(mix, 1500) +
           "</X509Certificate></X509Data></KeyInfo></Signature></NFe><protNFe "
           "versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
           key + "</chNFe><dhRecbto>" + date + "T09:30:00-03:00</dhRecbto><nProt>1352600" +
           Digits(static_cast<std::uint64_t>(n), 8) + "</nProt><digVal>" + Base64Like(mix, 28) +
           "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
           "</protNFe></nfeProc>";
}

} // namespace vazod::bench
