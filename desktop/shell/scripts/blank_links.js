// Sends links that would open a new window (target="_blank") to the system's handler instead.
;(() => {
  const internals = window.__SHELL_INTERNALS__
  if (!internals) return
  const invoke = internals.invoke
  const external = /^(https?:\/\/|mailto:|tel:)/

  const onClick = (event) => {
    const link = event.target instanceof Element ? event.target.closest('a') : null
    if (!link || link.target !== '_blank') return
    const address = link.href
    if (typeof address !== 'string' || !external.test(address)) return
    event.preventDefault()
    invoke('plugin:shell|open', { path: address }).catch((error) => {
      console.warn('Could not open the link:', error)
    })
  }

  const install = () => document.addEventListener('click', onClick)
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', install)
  else install()
})()
