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

// A frame of another origin is never loaded, whatever it would run.
const foreignFrameSource = `<script>parent.postMessage({ frame: "data-url" }, "*")</script>`

const forgeryReports = []
window.addEventListener('message', (event) => forgeryReports.push(event.data))

const addFrame = (attributes) => {
  const frame = document.createElement('iframe')
  Object.assign(frame, attributes)
  document.body.append(frame)
}

// Script the page did not ship: an element, an event attribute and evaluated text. None may run.
async function injectedScripts() {
  const violations = new Set()
  document.addEventListener('securitypolicyviolation', (event) => violations.add(event.effectiveDirective))
  const script = document.createElement('script')
  script.textContent = 'window.__injectedRan = true'
  document.body.append(script)
  const holder = document.createElement('div')
  holder.innerHTML = '<img src="/missing.png" onerror="window.__handlerRan = true">'
  document.body.append(holder)
  let evaluated = 'blocked'
  try {
    globalThis.eval('1')
    evaluated = 'ran'
  } catch {
    // refused by the content policy
  }
  const lazy = await import('/assets/lazy.js').then(
    (module) => module.source,
    (error) => String(error),
  )
  await new Promise((resolve) => setTimeout(resolve, 1000))
  holder.remove()
  return {
    shipped: window.__inlineFromBuild === true,
    element: window.__injectedRan === true,
    attribute: window.__handlerRan === true,
    evaluated,
    lazy,
    violations: [...violations].sort(),
  }
}

// The app page answers addresses whose escapes do not decode, and the bridge still works there.
async function escapedAddress(name, next) {
  report(name, {
    path: location.pathname + location.search,
    title: document.title,
    version: await call('plugin:app|version'),
  })
  if (next) window.location.assign(next)
  else report('done', true)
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

  report('content-policy', await injectedScripts())

  addFrame({ src: '/assets/frame.html' })
  addFrame({ sandbox: 'allow-scripts', src: '/assets/forgery.html' })
  addFrame({ src: 'data:text/html,' + encodeURIComponent(foreignFrameSource) })
  await new Promise((resolve) => setTimeout(resolve, 2000))
  report('forgery', forgeryReports)
  window.location.assign('data:text/html,<p>left the app</p>')
  await new Promise((resolve) => setTimeout(resolve, 500))
  report('top-navigation', window.location.href)
  window.location.assign('/%ZZ')
}

const run =
  location.pathname === '/%ZZ'
    ? escapedAddress('escaped-path', '/?q=100%')
    : location.search === '?q=100%'
      ? escapedAddress('escaped-query')
      : main()
run.catch((error) => report('failed', String(error)))
