// The start-up routine (see startup.hpp for the order, the exit statuses and the decisions).
#include "startup.hpp"

#include <iostream>

#include "atomic_file.hpp"
#include "commands.hpp"
#include "dispatch.hpp"

namespace zarn {

namespace {

struct ThreadJob {
  const std::function<void()>* body;
  std::size_t* stack_seen;
};

void* thread_entry(void* raw) {
  auto* job = static_cast<ThreadJob*>(raw);
  pthread_setname_np(pthread_self(), "zarn-context");
  if (job->stack_seen != nullptr) {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      pthread_attr_getstacksize(&attr, job->stack_seen);
      pthread_attr_destroy(&attr);
    }
  }
  (*job->body)();
  return nullptr;
}

}  // namespace

ThreadRun run_on_big_stack(const std::function<void()>& body, ThreadCreate create,
                           std::size_t* stack_seen) {
  if (create == nullptr) create = &pthread_create;
  pthread_attr_t attr;
  if (int e = pthread_attr_init(&attr); e != 0) return {e, false};
  if (int e = pthread_attr_setstacksize(&attr, kContextThreadStack); e != 0) {
    pthread_attr_destroy(&attr);
    return {e, false};
  }
  ThreadJob job{&body, stack_seen};
  pthread_t thread;
  const int created = create(&thread, &attr, &thread_entry, &job);
  pthread_attr_destroy(&attr);
  if (created != 0) return {created, false};
  if (int e = pthread_join(thread, nullptr); e != 0) return {e, true};
  return {0, true};
}

int запустить_программу(Platform& platform, const StartupInputs& inputs) {
  std::ostream& err = inputs.err ? *inputs.err : std::cerr;

  // 1-2. The builder: the plugin registry and the dispatcher, then the plugins in their order.
  PluginRegistry plugins;
  for (std::string_view name : kPluginOrder) {
    if (auto plugin = platform.make_plugin(name)) plugins.add(std::move(plugin));
  }
  for (std::string_view name : kOwnPlugins) {
    if (auto plugin = platform.make_plugin(name)) plugins.add(std::move(plugin));
  }
  Dispatcher dispatcher(std::string(platform.name()), plugins);
  // 3. The handler of the two host commands.
  dispatcher.set_handler_installed(true);

  // 4. The packaged-content record, from constants of the build.
  const PackagedContent& record = *inputs.record;
  const ContextSource& source = *inputs.source;

  // 5. The context, built on its own thread with an 8 MiB stack; the result is taken once.
  ResultCell<AppContext> cell;
  const std::function<void()> body = [&] {
    try {
      cell.set_value(поток_контекста(record, source));
    } catch (const std::exception& e) {
      cell.set_failure(e.what());
    } catch (...) {
      cell.set_failure("unknown failure");
    }
  };
  const ThreadRun run = run_on_big_stack(body, inputs.create_thread);
  if (!run.created) {
    err << "unable to create thread with 8MiB stack: " << system_error_text(run.error) << std::endl;
    return kFailureExitStatus;
  }
  if (run.error != 0) {
    err << "не удалось дождаться потока контекста: " << system_error_text(run.error) << std::endl;
    return kFailureExitStatus;
  }
  auto result = cell.take();
  if (result.index() == 1) {
    err << "не удалось создать контекст приложения: " << std::get<1>(result) << std::endl;
    return kFailureExitStatus;
  }

  // 6. Run the window with the context.
  const RunOutcome outcome = platform.run(std::move(std::get<0>(result)), dispatcher);
  switch (outcome.kind) {
    case RunOutcome::Kind::ended:
      return 0;
    case RunOutcome::Kind::not_started:
      err << "не удалось запустить окно приложения «Зарн»: " << outcome.error << std::endl;
      return kFailureExitStatus;
    case RunOutcome::Kind::failed_after_start:
      return kFailureExitStatus;
  }
  return kFailureExitStatus;
}

}  // namespace zarn
