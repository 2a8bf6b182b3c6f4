// Runs the window test's checks and reports each as one console line "E2E <json>".
const started = performance.now()
const startedAt = Date.now()
const list = document.getElementById('results')

const report = (name, value) => {
  console.log('E2E ' + JSON.stringify({ name, value }))
  const item = document.createElement('li')
  item.textContent = `${name}: ${JSON.stringify(value)}`
  list.append(item)
}

const internals = window.__SHELL_INTERNALS__

const call = async (cmd, args) => {
  try {
    return { ok: true, value: await internals.invoke(cmd, args) }
  } catch (error) {
    return { ok: false, error: String(error) }
  }
}

// A frame of another origin gets no key; all it can do is post to the message handler itself.
const forgeryFrameSource = `<script>
  const send = (key) => window.webkit.messageHandlers.shellBridge
    .postMessage(JSON.stringify({ key, cmd: "plugin:app|version", args: {} }))
    .then((text) => text, (error) => "error: " + error);
  let stolen = null;
  try { stolen = parent.__SHELL_INTERNALS__ ? "reachable" : "absent"; } catch (e) { stolen = "blocked"; }
  Promise.all([send(""), send("00000000000000000000000000000000")]).then((answers) =>
    parent.postMessage({ frame: "sandboxed", internals: typeof window.__SHELL_INTERNALS__, stolen, answers }, "*"));
</script>`

const forgeryReports = []
window.addEventListener('message', (event) => forgeryReports.push(event.data))

const addFrame = (attributes) => {
  const frame = document.createElement('iframe')
  Object.assign(frame, attributes)
  document.body.append(frame)
}

async function main() {
  report('first-script-ms', Math.round(started))
  report('first-script-epoch-ms', startedAt)
  report('bridge', {
    internals: typeof internals,
    shell: typeof window.__SHELL__,
    label: internals?.metadata.currentWindow.label,
  })
  report('shell-members', Object.keys(window.__SHELL__ ?? {}).sort())
  report('deeplink', await call('get_startup_deeplink'))
  report('deeplink-again', await call('get_startup_deeplink'))
  report('deeplink-capitals', await call('Get_Startup_Deeplink'))
  report('unknown-command', await call('open_everything'))
  report('version', await call('plugin:app|version'))
  report('title', await call('plugin:window|title', { label: 'main' }))
  report('inner-size', await call('plugin:window|inner_size', { label: 'main' }))
  report(
    'set-size',
    await call('plugin:window|set_size', {
      label: 'main',
      value: { width: 10, height: 10 },
    }),
  )
  report('log', await call('plugin:log|log', { message: 'x' }))
  report('deep-link-current', await call('plugin:deep-link|get_current'))
  report(
    'shell-log',
    await window.__SHELL__.log.log({ message: 'x' }).then(
      () => 'answered',
      (error) => String(error),
    ),
  )

  const heard = new Promise((resolve) => {
    window.__SHELL__.event.listen('e2e://ping', (event) => resolve(event.payload))
  })
  await call('plugin:event|emit', {
    event: 'e2e://ping',
    payload: { hello: 'page' },
  })
  report('event', await Promise.race([heard, new Promise((r) => setTimeout(() => r('timeout'), 3000))]))

  report('secure-context', {
    secure: window.isSecureContext,
    uuid: typeof crypto.randomUUID,
  })
  report('stored-before', localStorage.getItem('e2e-visits'))
  localStorage.setItem('e2e-visits', String(Number(localStorage.getItem('e2e-visits') ?? 0) + 1))

  addFrame({ src: '/assets/frame.html' })
  addFrame({ sandbox: 'allow-scripts', srcdoc: forgeryFrameSource })
  addFrame({
    src: 'data:text/html,' + encodeURIComponent(forgeryFrameSource.replace('sandboxed', 'data-url')),
  })
  await new Promise((resolve) => setTimeout(resolve, 2000))
  report('forgery', forgeryReports)
  window.location.assign('data:text/html,<p>left the app</p>')
  await new Promise((resolve) => setTimeout(resolve, 500))
  report('top-navigation', window.location.href)
  report('done', true)
}

main().catch((error) => report('failed', String(error)))
