export const support = {
  title: 'Help & Support',
  description: 'Find answers to common questions or get in touch with our support team.',
  searchPlaceholder: 'Search for help...',
  helpCategories: 'Help Categories',
  articlesCount: '{{count}} articles',
  faqTitle: 'Frequently Asked Questions',
  noResults: 'No results found for your search',
  categories: {
    gettingStarted: 'Getting Started',
    gettingStartedDesc: 'Learn the basics and set up your workspace',
    flows: 'Flows & Tasks',
    flowsDesc: 'Create and manage your project workflows',
    team: 'Team & Collaboration',
    teamDesc: 'Invite members and work together',
    settings: 'Settings & Preferences',
    settingsDesc: 'Customize your workspace and account',
  },
  faq: {
    gettingStarted: {
      question: 'How do I get started with Tarmelo?',
      answer:
        'Start by creating your first flow from the sidebar. A flow is a project board where you can organize tasks into columns. Add columns for different stages of your work, then create tasks and drag them between columns as you progress.',
    },
    createFlow: {
      question: 'How do I create a new flow?',
      answer:
        "Click the '+' button next to 'Flows' in the sidebar, give your flow a name, and optionally add a description. You can also use AI to generate columns based on your business process.",
    },
    inviteMembers: {
      question: 'How do I invite team members to my workspace?',
      answer:
        'Open Members in the sidebar, then Invites, and either send email invitations or create a shareable invite link. Team members will need to accept the invitation to join your workspace.',
    },
    trackTime: {
      question: 'How does time tracking work?',
      answer:
        "You can track time on any task by clicking the timer button. Start the timer when you begin working and stop it when you're done. All time entries are recorded and can be viewed in your Timesheets section.",
    },
  },
  contactForm: {
    title: 'Contact Support',
    description: "Can't find what you're looking for? Send us a message and we'll get back to you.",
    subject: 'Subject',
    subjectPlaceholder: 'What do you need help with?',
    message: 'Message',
    messagePlaceholder: 'Describe your issue or question in detail...',
    send: 'Send Message',
    sending: 'Sending...',
    successMessage: "Message sent! We'll get back to you soon.",
    failed: 'Your message could not be sent',
  },
}
