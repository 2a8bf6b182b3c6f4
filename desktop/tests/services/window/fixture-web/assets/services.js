// Calls the shell services from a real page and reports each answer as one console line
// "E2E <json>".
const list = document.getElementById('results')
const report = (name, value) => {
  console.log('E2E ' + JSON.stringify({ name, value }))
  const item = document.createElement('li')
  item.textContent = `${name}: ${JSON.stringify(value)}`
  list.append(item)
}

const call = async (cmd, args) => {
  try {
    return {
      ok: true,
      value: await window.__SHELL_INTERNALS__.invoke(cmd, args),
    }
  } catch (error) {
    return { ok: false, error: String(error) }
  }
}

const fetchConfig = (url) => ({
  clientConfig: { method: 'GET', url, headers: [], data: null },
})

async function main() {
  report('permission', await call('plugin:notification|is_permission_granted'))
  report('request-permission', await call('plugin:notification|request_permission'))
  report(
    'notify',
    await call('plugin:notification|notify', {
      options: { title: 'Hello', body: 'from the test page' },
    }),
  )
  report('open-refused', await call('plugin:shell|open', { path: 'file:///etc/passwd' }))
  report('open', await call('plugin:shell|open', { path: 'https://example.com/docs?x=1' }))
  report('http-other-host', await call('plugin:http|fetch', fetchConfig('http://example.com/')))
  report(
    'http-user-info',
    await call('plugin:http|fetch', fetchConfig('http://127.0.0.1:54321@example.com/')),
  )
  report('updater-check', await call('plugin:updater|check'))

  // The injected scripts: the notification replacement and the new-window link handler.
  report('page-permission', window.Notification.permission)
  report('page-notification', new window.Notification('From the page').title)
  const link = document.createElement('a')
  link.href = 'https://example.com/from-a-link'
  link.target = '_blank'
  link.textContent = 'docs'
  document.body.append(link)
  link.click()
  await new Promise((resolve) => setTimeout(resolve, 500))
  report('updater-unknown-rid', await call('plugin:updater|download', { rid: 12345 }))
  report('done', true)
}

main()
