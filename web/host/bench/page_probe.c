/* A probe loaded into the web view's page process by the host's benchmarks, never shipped: the
 * host loads page processes' extensions from ZARN_TEST_WEB_EXTENSIONS only in builds with the test
 * hooks, and bench.sh builds this file there itself.
 * Decisions:
 * - The page gets one function, __zarnBenchCollect(), that runs a full synchronous collection of
 *   its script heap and answers the heap's statistics ({heapSize, objectCount, ...}). WebKit gives
 *   neither to a page nor to the host, and the JS heap after a forced collection is the figure a
 *   leak shows in; the two calls are the engine's own exported debugging entry points.
 * - ZARN_BENCH_EARLY_SCRIPT names a script run in the top frame as its window object is made,
 *   before any script of the page: the start benchmark watches the sign-in form from the very
 *   first frame that way (a script given after the load would miss a form that settled earlier).
 * - Only the top frame, and only the page's own world, get either.
 */
#include <JavaScriptCore/JavaScript.h>
#include <stdio.h>
#include <stdlib.h>
#include <webkit2/webkit-web-extension.h>

void JSSynchronousGarbageCollectForDebugging(JSContextRef ctx);
JSObjectRef JSGetMemoryUsageStatistics(JSContextRef ctx);

static JSValueRef collect(JSContextRef ctx, JSObjectRef function, JSObjectRef self, size_t argc,
                          const JSValueRef argv[], JSValueRef* exception) {
  (void)function;
  (void)self;
  (void)argc;
  (void)argv;
  (void)exception;
  JSSynchronousGarbageCollectForDebugging(ctx);
  return JSGetMemoryUsageStatistics(ctx);
}

static char* early_script(void) {
  const char* path = getenv("ZARN_BENCH_EARLY_SCRIPT");
  char* text = NULL;
  if (path == NULL || *path == '\0' || !g_file_get_contents(path, &text, NULL, NULL)) return NULL;
  return text;
}

static void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame,
                                     gpointer data) {
  (void)page;
  (void)data;
  if (!webkit_frame_is_main_frame(frame)) return;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  JSGlobalContextRef ctx = webkit_frame_get_javascript_context_for_script_world(frame, world);
  G_GNUC_END_IGNORE_DEPRECATIONS
  JSStringRef name = JSStringCreateWithUTF8CString("__zarnBenchCollect");
  JSObjectRef fn = JSObjectMakeFunctionWithCallback(ctx, name, collect);
  JSObjectSetProperty(ctx, JSContextGetGlobalObject(ctx), name, fn, kJSPropertyAttributeDontEnum, NULL);
  JSStringRelease(name);
  char* text = early_script();
  if (text != NULL) {
    JSStringRef script = JSStringCreateWithUTF8CString(text);
    JSEvaluateScript(ctx, script, NULL, NULL, 0, NULL);
    JSStringRelease(script);
    g_free(text);
  }
}

G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
  (void)extension;
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                   G_CALLBACK(on_window_object_cleared), NULL);
}
