// Searches for short circuits of and, or, xor, and-not and not gates computing the eight DES
// S-boxes of core/cipher/des_tables.h, and prints them as C++ for the bitsliced DES.
//
// A function of the six inputs is a 64-bit truth table. The search decomposes a target around an
// input s: f = op1(g, op2(s, h)), for every op1 of and, or, xor and and-not either way round, and op2
// of and, or and and-not either way round. g and h need only be right on the points where the other
// cannot make up for them, so every subproblem carries a care set, and a target that an existing
// gate, or one new gate on two existing ones, already meets on its care set costs nothing more.
// Down to a given depth every form is tried and the one that ends with the fewest gates is kept;
// below it a form is drawn from those whose operands exist already. One random order of the inputs
// per trial, used for all four outputs, makes their subproblems fall on the same sub-cubes so that
// they share gates. A box may also take some inputs and give some outputs complemented (free: the
// bitsliced DES folds those complements into its key masks); each trial draws those at random too.
// Many trials per box keep the smallest circuit, after rewiring away the gates a shorter way makes
// needless.
//
// usage: des_sbox_circuits TRIALS-PER-BOX [THREADS [LOOKAHEAD-DEPTH [WIDE-DEPTH]]] > des_sbox_circuits.h
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/cipher/des_tables.h"

namespace {

using Tt = std::uint64_t;
constexpr Tt kAll = ~Tt{0};

enum Op { kAnd, kOr, kXor, kAndNot /* ~a & b */, kNot };

// The truth table of input v (0 = the first, most significant of the six bits).
constexpr Tt inputTable(int v) {
  Tt t = 0;
  for (int x = 0; x < 64; ++x) {
    if ((x >> (5 - v)) & 1) t |= Tt{1} << x;
  }
  return t;
}

Tt eval(Op op, Tt a, Tt b) {
  switch (op) {
    case kAnd: return a & b;
    case kOr: return a | b;
    case kXor: return a ^ b;
    case kAndNot: return ~a & b;
    case kNot: return ~a;
  }
  return 0;
}

struct Gate {
  Op op;
  int a, b;
};

// Node numbers: the inputs 0..5, then one per gate; the two constants are negative.
constexpr int kZero = -1, kOne = -2;
constexpr int kInputs = 6;

class Circuit {
 public:
  Circuit() {
    for (int v = 0; v < kInputs; ++v) tt_.push_back(inputTable(v));
  }

  Tt value(int n) const { return n == kZero ? 0 : n == kOne ? kAll : tt_[n]; }
  int size() const { return static_cast<int>(tt_.size()); }
  const std::vector<Gate>& gates() const { return gates_; }

  // A gate, unless a constant or an existing node already has its truth table.
  int make(Op op, int a, int b = kZero) {
    switch (op) {
      case kAnd:
        if (a == kZero || b == kZero) return kZero;
        if (a == kOne) return b;
        if (b == kOne) return a;
        break;
      case kOr:
        if (a == kOne || b == kOne) return kOne;
        if (a == kZero) return b;
        if (b == kZero) return a;
        break;
      case kXor:
        if (a == kZero) return b;
        if (b == kZero) return a;
        if (a == kOne) return make(kNot, b);
        if (b == kOne) return make(kNot, a);
        break;
      case kAndNot:
        if (a == kZero) return b;
        if (a == kOne || b == kZero) return kZero;
        if (b == kOne) return make(kNot, a);
        break;
      case kNot:
        if (a == kZero) return kOne;
        if (a == kOne) return kZero;
        break;
    }
    Tt t = eval(op, value(a), value(b));
    if (t == 0) return kZero;
    if (t == kAll) return kOne;
    for (int i = 0; i < size(); ++i) {
      if (tt_[i] == t) return i;
    }
    tt_.push_back(t);
    gates_.push_back({op, a, b});
    return size() - 1;
  }

  // Rewires gates to other operands wherever one gate on earlier nodes gives the same function and
  // the rewiring leaves fewer gates live, until none does. The search builds gates for operands that
  // need only be right on part of the inputs, so a later gate can often take a shorter way.
  void simplify(std::vector<int>& outputs) {
    *this = live(outputs);
    for (bool changed = true; changed;) {
      changed = false;
      for (int n = kInputs; n < size() && !changed; ++n) {
        for (int i = 0; i < n && !changed; ++i) {
          for (int j = 0; j < n && !changed; ++j) {
            for (Op op : {kAnd, kOr, kXor, kAndNot, kNot}) {
              // not takes i alone (tried once, with j = 0); and, or and xor take each pair once.
              if (op == kNot ? j != 0 : i == j || (op != kAndNot && j < i)) continue;
              const Gate gate{op, i, op == kNot ? kZero : j};
              if (eval(op, tt_[i], op == kNot ? 0 : tt_[j]) != tt_[n]) continue;
              Circuit trial = *this;
              trial.gates_[n - kInputs] = gate;
              std::vector<int> trialOutputs = outputs;
              trial = trial.live(trialOutputs);
              if (trial.size() < size()) {
                *this = trial;
                outputs = trialOutputs;
                changed = true;
                break;
              }
            }
          }
        }
      }
    }
  }

  // The gates the outputs need, in order, with node numbers renumbered to match.
  Circuit live(std::vector<int>& outputs) const {
    std::vector<bool> used(tt_.size(), false);
    std::vector<int> stack(outputs.begin(), outputs.end());
    while (!stack.empty()) {
      int n = stack.back();
      stack.pop_back();
      if (n < kInputs || used[n]) continue;
      used[n] = true;
      const Gate& g = gates_[n - kInputs];
      stack.push_back(g.a);
      if (g.op != kNot) stack.push_back(g.b);
    }
    Circuit out;
    std::vector<int> renumber(tt_.size());
    for (int i = 0; i < kInputs; ++i) renumber[i] = i;
    for (int i = kInputs; i < size(); ++i) {
      if (!used[i]) continue;
      Gate g = gates_[i - kInputs];
      g.a = renumber[g.a];
      if (g.op != kNot) g.b = renumber[g.b];
      out.tt_.push_back(tt_[i]);
      out.gates_.push_back(g);
      renumber[i] = out.size() - 1;
    }
    for (int& o : outputs) o = renumber[o];
    return out;
  }

 private:
  std::vector<Tt> tt_;
  std::vector<Gate> gates_;
};

class Search {
 public:
  Search(Circuit& c, std::mt19937_64& rng) : c_(c), rng_(rng) {}

  // A node equal to f wherever care is set.
  int synth(Tt f, Tt care, int depth = 0) {
    if ((f & care) == 0) return kZero;
    if ((~f & care) == 0) return kOne;
    const int n = c_.size();
    for (int i = 0; i < n; ++i) {
      if (((c_.value(i) ^ f) & care) == 0) return i;
    }
    if (int g = oneGate(f, care); g != kZero) return g;
    return decompose(f, care, depth);
  }

 private:
  // One new gate on existing nodes, chosen at random among all that fit; kZero when none does.
  int oneGate(Tt f, Tt care) {
    fits_.clear();
    const int n = c_.size();
    for (int i = 0; i < n; ++i) {
      const Tt a = c_.value(i);
      if (((~a ^ f) & care) == 0) fits_.push_back({kNot, i, kZero});
      for (int j = i + 1; j < n; ++j) {
        const Tt b = c_.value(j);
        if ((((a & b) ^ f) & care) == 0) fits_.push_back({kAnd, i, j});
        if ((((a | b) ^ f) & care) == 0) fits_.push_back({kOr, i, j});
        if ((((a ^ b) ^ f) & care) == 0) fits_.push_back({kXor, i, j});
        if ((((~a & b) ^ f) & care) == 0) fits_.push_back({kAndNot, i, j});
        if ((((a & ~b) ^ f) & care) == 0) fits_.push_back({kAndNot, j, i});
      }
    }
    if (fits_.empty()) return kZero;
    const auto& fit = fits_[rng_() % fits_.size()];
    return c_.make(fit.op, fit.a, fit.b);
  }

  static constexpr int kFail = -3;
  static constexpr int kForms = 40;

  // f = op1(g, op2(s, h)) for a selector s that splits the care set. Near the top the forms are
  // all tried and the one that ends with the fewest gates kept; deeper down one is drawn at random.
  int decompose(Tt f, Tt care, int depth) {
    int forms[kForms];
    for (int i = 0; i < kForms; ++i) forms[i] = i;
    std::shuffle(forms, forms + kForms, rng_);
    std::vector<int> selectors = splittingInputs(care);
    if (depth >= wideDepth) selectors.resize(1);
    if (depth >= lookahead) {
      // Below the lookahead, a form drawn from those with the fewest operands still to build.
      int bestForm = -1, fewest = 3;
      for (int form : forms) {
        const Plan p = plan(form, selectors[0], f, care);
        if (!p.feasible) continue;
        const int m = missing(p, care);
        if (m < fewest) {
          fewest = m;
          bestForm = form;
        }
      }
      if (bestForm >= 0) {
        const int node = tryForm(bestForm, selectors[0], f, care, depth);
        if (node != kFail) return node;
      }
      for (int form : forms) {
        const int node = tryForm(form, selectors[0], f, care, depth);
        if (node != kFail) return node;
      }
      // Unreachable: an input that splits the care set always admits the xor form.
      std::fprintf(stderr, "no decomposition\n");
      std::abort();
    }
    const Circuit saved = c_;
    Circuit best;
    int bestNode = kFail;
    for (int s : selectors) {
      for (int form : forms) {
        c_ = saved;
        const int node = tryForm(form, s, f, care, depth);
        if (node != kFail && (bestNode == kFail || c_.size() < best.size())) {
          best = c_;
          bestNode = node;
        }
      }
    }
    c_ = best;
    return bestNode;
  }

  // What the operand built first must be for a form, and how the second then follows from it.
  struct Plan {
    bool feasible = false;
    int outer, inner;
    bool gFirst;
    Tt ok[2][2];  // where op1(g, op2(s, h)) is right for constant g (first index) and h
    Tt firstTarget, firstCare;
  };

  Plan plan(int form, int s, Tt f, Tt care) const {
    static constexpr Op kOuter[] = {kAnd, kOr, kXor, kAndNot, kAndNot};
    static constexpr Op kInner[] = {kAnd, kOr, kAndNot, kAndNot};
    Plan p;
    const Tt st = c_.value(s);
    p.outer = form % 5;
    p.inner = (form / 5) % 4;
    p.gFirst = form < 20;
    for (int gv = 0; gv < 2; ++gv) {
      for (int hv = 0; hv < 2; ++hv) {
        const Tt g = gv ? kAll : 0, h = hv ? kAll : 0;
        // The fourth inner form and the fifth outer form swap their operands.
        const Tt in = p.inner == 3 ? eval(kAndNot, h, st) : eval(kInner[p.inner], st, h);
        const Tt out = p.outer == 4 ? eval(kAndNot, in, g) : eval(kOuter[p.outer], g, in);
        p.ok[gv][hv] = ~(out ^ f);
      }
    }
    // Where the operand built first may be 1, or 0, whatever the other then is.
    const Tt may1 = p.gFirst ? p.ok[1][0] | p.ok[1][1] : p.ok[0][1] | p.ok[1][1];
    const Tt may0 = p.gFirst ? p.ok[0][0] | p.ok[0][1] : p.ok[0][0] | p.ok[1][0];
    if ((care & ~(may0 | may1)) != 0) return p;
    p.firstTarget = may1;
    p.firstCare = care & (may0 ^ may1);
    p.feasible = p.firstCare != care;
    return p;
  }

  // The second operand's target and care set once the first is built.
  static void second(const Plan& p, Tt first, Tt care, Tt& target, Tt& secondCare) {
    Tt may1, may0;
    if (p.gFirst) {
      may1 = (first & p.ok[1][1]) | (~first & p.ok[0][1]);
      may0 = (first & p.ok[1][0]) | (~first & p.ok[0][0]);
    } else {
      may1 = (first & p.ok[1][1]) | (~first & p.ok[1][0]);
      may0 = (first & p.ok[0][1]) | (~first & p.ok[0][0]);
    }
    target = may1;
    secondCare = care & (may0 ^ may1);
  }

  int existing(Tt f, Tt care) const {
    if ((f & care) == 0) return kZero;
    if ((~f & care) == 0) return kOne;
    for (int i = 0; i < c_.size(); ++i) {
      if (((c_.value(i) ^ f) & care) == 0) return i;
    }
    return kFail;
  }

  // How many of a form's two operands are still missing (2 when the first is).
  int missing(const Plan& p, Tt care) const {
    const int first = existing(p.firstTarget, p.firstCare);
    if (first == kFail) return 2;
    Tt target, secondCare;
    second(p, c_.value(first), care, target, secondCare);
    if (secondCare == care) return 3;
    return existing(target, secondCare) == kFail ? 1 : 0;
  }

  int tryForm(int form, int s, Tt f, Tt care, int depth) {
    const Plan p = plan(form, s, f, care);
    if (!p.feasible) return kFail;
    const int first = synth(p.firstTarget, p.firstCare, depth + 1);
    Tt target, secondCare;
    second(p, c_.value(first), care, target, secondCare);
    // A second operand that must be right everywhere could loop; the first one's gates are then
    // left dead, and dropped at the end.
    if (secondCare == care) return kFail;
    const int next = synth(target, secondCare, depth + 1);
    const int g = p.gFirst ? first : next, h = p.gFirst ? next : first;
    static constexpr Op kOuter[] = {kAnd, kOr, kXor, kAndNot, kAndNot};
    static constexpr Op kInner[] = {kAnd, kOr, kAndNot, kAndNot};
    const int in = p.inner == 3 ? c_.make(kAndNot, h, s) : c_.make(kInner[p.inner], s, h);
    return p.outer == 4 ? c_.make(kAndNot, in, g) : c_.make(kOuter[p.outer], g, in);
  }

  // The inputs on both sides of which the care set has points, first in this trial's order first:
  // with one order for all outputs, their subproblems fall on the same sub-cubes and share gates.
  std::vector<int> splittingInputs(Tt care) const {
    std::vector<int> inputs;
    for (int v : inputOrder) {
      const Tt t = c_.value(v);
      if ((care & t) != 0 && (care & ~t) != 0) inputs.push_back(v);
    }
    return inputs;
  }

 public:
  int inputOrder[kInputs] = {0, 1, 2, 3, 4, 5};
  int lookahead = 0;  // depths below which every form is tried
  int wideDepth = 0;  // depths below which every splitting input is tried as the selector

 private:
  struct Fit {
    Op op;
    int a, b;
  };
  Circuit& c_;
  std::mt19937_64& rng_;
  std::vector<Fit> fits_;
};

// Output bit k (0 = most significant) of S-box `box` for input x, as a truth table.
Tt outputTable(int box, int k, int inputFlip, int outputFlip) {
  Tt t = 0;
  for (int x = 0; x < 64; ++x) {
    const int v = x ^ inputFlip;
    const int row = ((v >> 4) & 2) | (v & 1), column = (v >> 1) & 0xF;
    const int s = des_tables::kS[box][row * 16 + column] ^ outputFlip;
    if ((s >> (3 - k)) & 1) t |= Tt{1} << x;
  }
  return t;
}

struct Result {
  Circuit circuit;
  std::vector<int> outputs;
  int inputFlip = 0, outputFlip = 0;
  int gates() const { return static_cast<int>(circuit.gates().size()); }
};

int lookahead = 3, wideDepth = 0;

Result searchBox(int box, long trials, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  Result best;
  bool found = false;
  for (long trial = 0; trial < trials; ++trial) {
    const int inputFlip = static_cast<int>(rng() % 64), outputFlip = static_cast<int>(rng() % 16);
    int order[4] = {0, 1, 2, 3};
    std::shuffle(order, order + 4, rng);
    Circuit c;
    Search search(c, rng);
    std::shuffle(search.inputOrder, search.inputOrder + kInputs, rng);
    search.lookahead = lookahead;
    search.wideDepth = wideDepth;
    std::vector<int> outputs(4);
    for (int k : order) outputs[k] = search.synth(outputTable(box, k, inputFlip, outputFlip), kAll);
    Circuit kept = c;
    kept.simplify(outputs);
    if (!found || kept.gates().size() < best.circuit.gates().size()) {
      best = {kept, outputs, inputFlip, outputFlip};
      found = true;
    }
  }
  return best;
}

std::string nodeName(int n) { return n < kInputs ? "x" + std::to_string(n) : "t" + std::to_string(n - kInputs); }

void print(int box, const Result& r) {
  std::printf("\n// S%d: %d gates.\n", box + 1, r.gates());
  std::printf("template <>\nstruct Sbox<%d> {\n  template <class V>\n", box);
  std::printf("  DES_SBOX_INLINE static void apply(const V& x0, const V& x1, const V& x2, const V& x3, const V& x4, "
              "const V& x5, V& y0,\n                                    V& y1, V& y2, V& y3) {\n");
  for (std::size_t i = 0; i < r.circuit.gates().size(); ++i) {
    const Gate& g = r.circuit.gates()[i];
    std::string a = nodeName(g.a), b = g.op == kNot ? "" : nodeName(g.b), e;
    switch (g.op) {
      case kAnd: e = a + " & " + b; break;
      case kOr: e = a + " | " + b; break;
      case kXor: e = a + " ^ " + b; break;
      case kAndNot: e = "~" + a + " & " + b; break;
      case kNot: e = "~" + a; break;
    }
    std::printf("    const V t%zu = %s;\n", i, e.c_str());
  }
  for (int k = 0; k < 4; ++k) std::printf("    y%d ^= %s;\n", k, nodeName(r.outputs[k]).c_str());
  std::printf("  }\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: des_sbox_circuits TRIALS-PER-BOX [THREADS [LOOKAHEAD-DEPTH [WIDE-DEPTH]]]\n");
    return 2;
  }
  const long trials = std::atol(argv[1]);
  const int threads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  if (argc > 3) lookahead = std::atoi(argv[3]);
  if (argc > 4) wideDepth = std::atoi(argv[4]);
  Result results[8];
  // Each box's trials are split over the threads with fixed seeds, so a run is repeatable.
  for (int box = 0; box < 8; ++box) {
    std::vector<Result> parts(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] { parts[t] = searchBox(box, trials / threads, 1000003ull * box + t); });
    }
    for (auto& w : workers) w.join();
    results[box] = parts[0];
    for (const Result& p : parts) {
      if (p.gates() < results[box].gates()) results[box] = p;
    }
    std::fprintf(stderr, "S%d: %d gates\n", box + 1, results[box].gates());
  }
  int total = 0;
  for (const Result& r : results) total += r.gates();
  std::printf("// Generated by `tools/des-sbox-circuits %ld %d %d %d` from the S-boxes of des_tables.h; do not edit.\n",
              trials, threads, lookahead, wideDepth);
  std::printf("// The eight DES S-boxes as gate circuits for the bitsliced DES, %d gates in all.\n", total);
  std::printf("#pragma once\n\n#include <cstdint>\n\n");
  std::printf("#if defined(__GNUC__)\n#define DES_SBOX_INLINE [[gnu::always_inline]] inline\n#else\n"
              "#define DES_SBOX_INLINE inline\n#endif\n\n");
  std::printf("namespace des_sbox_circuits {\n\n");
  std::printf("// Box b computes S(x ^ kInputFlip[b]) ^ kOutputFlip[b] onto y (y ^= ...); x0 and y0 are the most\n"
              "// significant bits, as bit 5 of the input flip and bit 3 of the output flip.\n");
  std::printf("inline constexpr std::uint8_t kInputFlip[8] = {");
  for (int b = 0; b < 8; ++b) std::printf("%s%d", b ? ", " : "", results[b].inputFlip);
  std::printf("};\ninline constexpr std::uint8_t kOutputFlip[8] = {");
  for (int b = 0; b < 8; ++b) std::printf("%s%d", b ? ", " : "", results[b].outputFlip);
  std::printf("};\n\n// Gates per box.\n");
  std::printf("inline constexpr int kGates[8] = {");
  for (int b = 0; b < 8; ++b) std::printf("%s%d", b ? ", " : "", results[b].gates());
  std::printf("};\n\ntemplate <int Box>\nstruct Sbox;\n");
  for (int b = 0; b < 8; ++b) print(b, results[b]);
  std::printf("\n}  // namespace des_sbox_circuits\n\n#undef DES_SBOX_INLINE\n");
  std::fprintf(stderr, "total: %d gates\n", total);
}
