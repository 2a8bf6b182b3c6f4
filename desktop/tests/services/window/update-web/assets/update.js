// Checks for an update and installs it as the update notice does, reporting each step as one
// console line "E2E <json>".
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

async function main() {
  const check = await call('plugin:updater|check')
  report('check', check)
  if (check.ok && check.value) {
    const events = []
    const onEvent = new window.__SHELL__.core.Channel((message) => events.push(message))
    const installed = await call('plugin:updater|download_and_install', {
      rid: check.value.rid,
      onEvent,
    })
    // Channel messages are posted before the answer; give the last ones a moment to land.
    await new Promise((resolve) => setTimeout(resolve, 200))
    report('install', installed)
    report('events', events)
  }
  report('done', true)
}

main()
