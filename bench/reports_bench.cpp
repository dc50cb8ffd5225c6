// A print-out of all five result pages: the pages' lines from a design, and
// the same lines laid out as a PDF, as --printer=pdf: and lp make them.
#include <benchmark/benchmark.h>

#include "compensation/compensation.h"
#include "input/supply.h"
#include "platform/printer_pdf.h"
#include "reports/pages.h"
#include "state/project_state.h"
#include "tests/support/project_values.h"

namespace {

// Every saved value set, and the choices that show every optional row.
state::ProjectState Design() {
  state::ProjectState p;
  testing_support::FillDistinct(p);
  p.projectFileName = "PEC1";
  p.input.voltageDrop = 5;
  p.input.supplyFrequency = 50;
  p.conductor.profileNumber = 2;
  p.input.constructionType = input::kConstructions.Text(input::Construction::kClosed);
  p.compensation.matchingTransformer = compensation::kTransformers.Text(compensation::Transformer::kWith);
  p.compensation.compensationSide = compensation::kSides.Text(compensation::Side::kSecondary);
  p.compensation.loadCharacter = compensation::kLoadCharacters.Text(compensation::LoadCharacter::kInductive);
  return p;
}

void BM_AllPagesLines(benchmark::State& state) {
  const state::ProjectState p = Design();
  for (auto _ : state) benchmark::DoNotOptimize(reports::PrintOutOf(p, reports::kAllPages));
}
BENCHMARK(BM_AllPagesLines)->Unit(benchmark::kMicrosecond);

void BM_AllPagesToPdf(benchmark::State& state) {
  const state::ProjectState p = Design();
  for (auto _ : state) {
    const reports::PrintOut out = reports::PrintOutOf(p, reports::kAllPages);
    benchmark::DoNotOptimize(platform::RenderPdf(out.document, "PEC1"));
  }
}
BENCHMARK(BM_AllPagesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
