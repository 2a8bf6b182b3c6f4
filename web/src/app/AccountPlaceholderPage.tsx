export function AccountPlaceholderPage() {
  return <div data-slot="account-placeholder">Hello "/account"!</div>
}
