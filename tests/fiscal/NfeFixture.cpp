#include "NfeFixture.h"

namespace vazod::fiscal::nfe::test {

std::string Invoice(const std::string &protocol, const std::string &items, const std::string &key) {
    const std::string det = items.empty() ? R"(
      <det nItem="1"><prod><cProd>A1</cProd><xProd>Café</xProd><NCM>09012100</NCM>
        <CFOP>5102</CFOP><uCom>KG</uCom><qCom>2.0000</qCom><vUnCom>50.00</vUnCom>
        <vProd>100.00</vProd><vFrete>10.00</vFrete><vDesc>5.00</vDesc><indTot>1</indTot></prod>
        <imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>105.00</vBC>
          <pICMS>18.0000</pICMS><vICMS>18.90</vICMS></ICMS00></ICMS>
          <IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.00</pIPI>
          <vIPI>10.00</vIPI></IPITrib></IPI></imposto></det>)"
                                          : items;
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<nfeProc versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><NFe><infNFe Id="NFe)") +
           key + R"(" versao="4.00">
  <ide><cUF>35</cUF><mod>55</mod><serie>1</serie><nNF>)" +
           std::to_string(std::stol(key.substr(25, 9))) + R"(</nNF>
    <dhEmi>2018-08-20T23:30:00-03:00</dhEmi><tpNF>1</tpNF><tpAmb>1</tpAmb></ide>
  <emit><CNPJ>34128745000152</CNPJ><xNome>Alimentos Ltda.</xNome><enderEmit><xMun>São Paulo</xMun>
    <UF>SP</UF></enderEmit><IE>123456789</IE><CRT>3</CRT></emit>
  <dest><CPF>12345678909</CPF><xNome>Fulano</xNome><enderDest><UF>MG</UF></enderDest></dest>)" +
           det + R"(
  <total><ICMSTot><vBC>105.00</vBC><vICMS>18.90</vICMS><vST>0.00</vST><vProd>100.00</vProd>
    <vIPI>10.00</vIPI><vNF>115.00</vNF></ICMSTot></total>
</infNFe></NFe>)" +
           protocol + "</nfeProc>";
}

std::string Protocol(int status, const std::string &key, int environment) {
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>" + std::to_string(environment) +
           "</tpAmb><chNFe>" + key + "</chNFe><dhRecbto>2018-08-20T23:31:00-03:00</dhRecbto>" +
           "<nProt>135180000000001</nProt><cStat>" + std::to_string(status) +
           "</cStat></infProt></protNFe>";
}

std::string Cancellation(const std::string &key) {
    return R"(<procEventoNFe versao="1.00" xmlns="http://www.portalfiscal.inf.br/nfe"><evento>
<infEvento Id="x"><tpAmb>1</tpAmb><chNFe>)" +
           key + R"(</chNFe><tpEvento>110111</tpEvento></infEvento></evento>
<retEvento><infEvento><tpAmb>1</tpAmb><cStat>135</cStat></infEvento></retEvento></procEventoNFe>)";
}

} // namespace vazod::fiscal::nfe::test
