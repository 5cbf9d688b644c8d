#include "exchange/ofx_statement.h"

#include <libofx/libofx.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "data/fund_files.h"
#include "exchange/ofx_text.h"

namespace {

constexpr std::size_t kMostStatementBytes = 64u << 20;

std::string Text(const char* field, int valid) {
  return valid ? std::string(field) : std::string();
}

double Positive(double value) {
  return value < 0 ? -value : value;
}

// What is gathered while libofx calls back.
struct Reading {
  OfxWrittenDates written;
  std::map<std::string, std::size_t> tradesTaken, positionsTaken;
  std::map<std::string, OfxSecurityData> securities;  // by UNIQUEID
  std::vector<OfxHolding> holdings;
  std::set<int> accountTypes;
  std::size_t accounts = 0;
  std::size_t bankLines = 0;
  std::string problem;  // the first transaction whose amounts did not come through

  OfxHolding& HoldingOf(const std::string& account, const std::string& uniqueId) {
    for (OfxHolding& h : holdings)
      if (h.account == account && h.uniqueId == uniqueId) return h;
    holdings.push_back({account, uniqueId, {}, {}, {}, {}, {}});
    return holdings.back();
  }
};

std::string AccountOf(const char* id, int valid, const OfxAccountData* account) {
  if (account != nullptr && account->account_number_valid) return account->account_number;
  return Text(id, valid);
}

void Problem(Reading& r, const std::string& fitid, const std::string& kind, const char* what) {
  if (r.problem.empty())
    r.problem = "the " + kind + " transaction " + fitid + " came through without its " + what;
}

int OnSecurity(const struct OfxSecurityData data, void* reading) {
  auto& r = *static_cast<Reading*>(reading);
  if (data.unique_id_valid) r.securities[data.unique_id] = data;
  return 0;
}

int OnAccount(const struct OfxAccountData data, void* reading) {
  auto& r = *static_cast<Reading*>(reading);
  ++r.accounts;
  if (data.account_type_valid) r.accountTypes.insert(data.account_type);
  return 0;
}

const char* KindName(InvTransactionType type) {
  switch (type) {
    case OFX_BUYMF:
      return "BUYMF";
    case OFX_BUYSTOCK:
      return "BUYSTOCK";
    case OFX_BUYOTHER:
      return "BUYOTHER";
    case OFX_REINVEST:
      return "REINVEST";
    case OFX_SELLMF:
      return "SELLMF";
    case OFX_SELLSTOCK:
      return "SELLSTOCK";
    case OFX_SELLOTHER:
      return "SELLOTHER";
    case OFX_TRANSFER:
      return "TRANSFER";
    default:
      return "";
  }
}

// The registry's type of a kind of transaction; empty for kinds it has none for.
std::string RegistryTypeOf(InvTransactionType type, double units) {
  switch (type) {
    case OFX_BUYMF:
    case OFX_BUYSTOCK:
    case OFX_BUYOTHER:
      return "Deposit";
    case OFX_REINVEST:
      return "Reinvest";
    case OFX_SELLMF:
    case OFX_SELLSTOCK:
    case OFX_SELLOTHER:
      return "Withdraw";
    case OFX_TRANSFER:
      // Units moved in are bought at their price; moved out, sold at it.
      return units < 0 ? "Withdraw" : "Deposit";
    default:
      return {};
  }
}

int OnTransaction(const struct OfxTransactionData data, void* reading) {
  auto& r = *static_cast<Reading*>(reading);
  const std::string account = AccountOf(data.account_id, data.account_id_valid, data.account_ptr);
  if (!data.invtransactiontype_valid || data.invtransactiontype == OFX_INVBANKTRAN) {
    ++r.bankLines;  // a line of a bank statement, or money into the account
    return 0;
  }
  const std::string fitid = Text(data.fi_id, data.fi_id_valid);
  const std::string written = TakeDate(r.written.trades, fitid, r.tradesTaken);
  OfxHolding& holding = r.HoldingOf(account, Text(data.unique_id, data.unique_id_valid));
  const InvTransactionType type = data.invtransactiontype;
  const std::string registryType = RegistryTypeOf(type, data.units_valid ? data.units : 0);
  if (registryType.empty()) {
    if (type == OFX_INCOME)
      ++holding.skipped.cashIncome;
    else if (type == OFX_INVEXPENSE)
      ++holding.skipped.expenses;
    else
      ++holding.skipped.otherKinds;
    return 0;
  }
  OfxTrade trade;
  trade.fitid = fitid;
  trade.kind = KindName(type);
  trade.type = registryType;
  trade.dateKey = written;
  if (written.empty()) Problem(r, fitid, trade.kind, "trade date (DTTRADE)");
  // Every kind read moves units at a price: none, or none of either (libofx
  // makes a missing element an empty one), is no trade the books can hold.
  if (!data.units_valid || data.units == 0) Problem(r, fitid, trade.kind, "units");
  if (!data.unitprice_valid || data.unitprice == 0) Problem(r, fitid, trade.kind, "unit price");
  trade.shares = Positive(data.units);
  trade.nav = Positive(data.unitprice);
  // A transfer carries no total: its dollars are its units at their price.
  if (type == OFX_TRANSFER)
    trade.dollars = trade.shares * trade.nav;
  else if (data.amount_valid)
    trade.dollars = Positive(data.amount);
  else
    Problem(r, fitid, trade.kind, "total");
  holding.trades.push_back(trade);
  return 0;
}

int OnPosition(const struct OfxPositionData data, void* reading) {
  auto& r = *static_cast<Reading*>(reading);
  const std::string uniqueId = Text(data.unique_id, data.unique_id_valid);
  OfxPosition position;
  position.dateKey = TakeDate(r.written.positions, uniqueId, r.positionsTaken);
  position.units = data.units_valid ? data.units : 0;
  position.unitPrice = data.unit_price_valid ? data.unit_price : 0;
  position.hasPrice = data.unit_price_valid && !position.dateKey.empty();
  OfxHolding& holding =
      r.HoldingOf(AccountOf(data.account_id, data.account_id_valid, data.account_ptr), uniqueId);
  if (data.units_valid && !position.dateKey.empty()) holding.positions.push_back(position);
  return 0;
}

// The elements libofx's complaints name as undefined, and how many other
// complaints it made (dates without a time are none: the program reads
// those itself).
void ReadComplaints(const std::string& complaints, OfxStatement& statement) {
  std::istringstream lines(complaints);
  std::string line;
  const std::string undefined = "\" undefined";
  while (std::getline(lines, line)) {
    const std::size_t end = line.find(undefined);
    const std::size_t start = line.rfind("element \"", end);
    if (end != std::string::npos && start != std::string::npos) {
      const std::string name = line.substr(start + 9, end - start - 9);
      bool known = false;
      for (const std::string& n : statement.unknownElements) known = known || n == name;
      if (!known) statement.unknownElements.push_back(name);
    }
    if ((line.find("LibOFX ERROR") == 0 || line.find("LibOFX WARNING") == 0) &&
        line.find("ofxdate_to_time_t") == std::string::npos &&
        line.find("OpenSP cannot process an UTF-8") == std::string::npos) {
      ++statement.readerWarnings;
    }
  }
}

// libofx writes its complaints to the standard error stream: they are
// gathered for the summary instead.
class GatheredComplaints {
 public:
  GatheredComplaints() : previous_(std::cerr.rdbuf(gathered_.rdbuf())) {}
  ~GatheredComplaints() { std::cerr.rdbuf(previous_); }
  GatheredComplaints(const GatheredComplaints&) = delete;
  GatheredComplaints& operator=(const GatheredComplaints&) = delete;
  std::string Text() const { return gathered_.str(); }

 private:
  std::ostringstream gathered_;
  std::streambuf* previous_;
};

}  // namespace

OfxStatement ReadOfxStatement(const std::string& path) {
  OfxStatement statement;
  const std::string fileName = FileNameOf(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    statement.refusal = fileName + " cannot be opened.";
    return statement;
  }
  std::string text;
  text.reserve(1u << 16);
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMostStatementBytes) {
      statement.refusal = fileName + " is larger than " +
                          std::to_string(kMostStatementBytes >> 20) +
                          " MB, more than one statement holds.";
      return statement;
    }
  }
  if (!StartsAsOfx(text)) {
    statement.refusal = fileName + " has no OFX header: it is no OFX or QFX file.";
    return statement;
  }

  Reading reading;
  reading.written = ReadWrittenDates(text);
  int result = 0;
  {
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg =
        ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = 0;
    ofx_WARNING_msg = ofx_ERROR_msg = 1;
    GatheredComplaints complaints;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_security_cb(context, OnSecurity, &reading);
    ofx_set_account_cb(context, OnAccount, &reading);
    ofx_set_transaction_cb(context, OnTransaction, &reading);
    ofx_set_position_cb(context, OnPosition, &reading);
    result = libofx_proc_file(context, path.c_str(), AUTODETECT);
    libofx_free_context(context);
    ReadComplaints(complaints.Text(), statement);
  }

  if (result < 0 || reading.accounts == 0) {
    statement.refusal = fileName + " is no statement that libofx can read.";
    return statement;
  }
  if (reading.accountTypes.count(OfxAccountData::OFX_INVESTMENT) == 0) {
    const bool card = reading.accountTypes.count(OfxAccountData::OFX_CREDITCARD) != 0;
    statement.refusal = fileName + " is " +
                        (card ? "a credit card statement" : "a bank statement") +
                        ", not the statement of an investment account.";
    return statement;
  }
  if (!reading.problem.empty()) {
    statement.refusal = fileName + ": " + reading.problem + ".";
    return statement;
  }
  for (OfxHolding& h : reading.holdings) {
    const auto security = reading.securities.find(h.uniqueId);
    if (security != reading.securities.end()) {
      h.ticker = Text(security->second.ticker, security->second.ticker_valid);
      h.name = Text(security->second.secname, security->second.secname_valid);
    }
  }
  statement.holdings = std::move(reading.holdings);
  statement.bankLines = reading.bankLines;
  statement.start = reading.written.start;
  if (statement.holdings.empty()) {
    statement.refusal = fileName + " holds no transactions or positions of a security.";
    return statement;
  }
  return statement;
}
